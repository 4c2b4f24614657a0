// Test helpers for the glyphs and the shop games: the shared game harness set up for them, and
// the way from the splash through a new profile to the menu and a game played to its end, on
// the program's own data (used by the musical games' tests too).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "game_fixture.h"
#include "screens/login.h"
#include "screens/menu.h"
#include "screens/new_profile.h"
#include "screens_fixture.h"

namespace signs_test {

using Phase = GamePhase;

// The app with scene `id` made as `Probe`, in a data folder of its own; every click first lets
// the click debounce run out. `writeData` adds the game's files; `prepare` sets up the profile
// (named "Tester") before the game starts.
template <typename Probe, SceneId id>
class SceneRun : public game_test::GameHarness<Probe> {
 public:
  SceneRun(const std::function<void(const DataFolder&)>& writeData,
           const std::function<void(CProfile&)>& prepare, bool debug = false)
      : game_test::GameHarness<Probe>({.scene = id,
                                       .data = writeData,
                                       .prepare = prepare,
                                       .debug = debug,
                                       .seed = 5,
                                       .clickAfterDebounce = true,
                                       .folderTag = "signs"}) {}
};

// A profile at level `level` whose game `g` starts with `items` (stored one more), in the
// given direction.
inline std::function<void(CProfile&)> Entry(int g, const wchar_t* level, int items,
                                            int direction = 0) {
  return [=](CProfile& p) {
    p.startLevel = level;
    p.itemCount[static_cast<size_t>(g)] = items + 1;
    p.direction[static_cast<size_t>(g)] = direction;
    p.rounds = 8;
  };
}

}  // namespace signs_test

// ---- from the menu, on the program's own data ---------------------------------------------------

namespace signs_test {

// A new profile made and signed in, from the splash on: the menu of its first day, or null.
inline CMenu* SignInNewProfile(screens_test::Shell& sh, const std::string& name) {
  for (int i = 0; i < 1000 && !sh.As<CLogin>(); ++i) sh.Passes(1);
  CLogin* login = sh.As<CLogin>();
  if (!login) return nullptr;
  sh.ClickCentre(login->HotAreaSprite(CLogin::kNewProfile));
  CNewProfile* form = sh.As<CNewProfile>();
  if (!form) return nullptr;
  sh.Type(name);
  sh.ClickCentre(form->ButtonSprite(CNewProfile::kCreate));
  login = sh.As<CLogin>();
  if (!login) return nullptr;
  sh.ClickCentre(login->HotAreaSprite(CLogin::kSignIn));
  return sh.As<CMenu>();
}

// Plays game G as a player who always remembers: start each round, then click the item that
// `expected` names. Returns the rounds played; the game has ended when it returns.
template <typename G>
int PlayToTheEnd(screens_test::Shell& sh, const std::function<const CSprite&(const G&)>& expected) {
  int rounds = 0;
  for (int guard = 0; guard < 200000 && sh.As<G>(); ++guard) {
    G& game = *sh.As<G>();
    if (game.Phase() == Phase::PHASE_READY && game.Chrome()) {
      ++rounds;
      sh.ClickCentre(game.Chrome()->startButton);
    } else if (game.Phase() == Phase::PHASE_ANSWER) {
      sh.ClickCentre(expected(game));
    } else {
      sh.Passes(1);
    }
  }
  return rounds;
}

}  // namespace signs_test
