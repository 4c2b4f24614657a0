"""Seeded orders of places, for the position sets of the games that show their items in an
order of their own (the orchestra's players, the piano's keys)."""
import math

import common


def distinct_orders(items, n, count, seed):
    """`count` different orders of n different entries of items (all of them when fewer exist),
    as lines: each set n lines."""
    rng = common.seeded(seed, offset=1)
    wanted = min(count, math.perm(len(items), n))
    sets, seen = [], set()
    while len(sets) < wanted:
        s = rng.sample(items, n)
        if s not in seen:
            seen.add(s)
            sets.append(s)
    return [str(v) for s in sets for v in s]
