// Profile passwords. A profile file stores a password only as an argon2id hash in libsodium's
// self-describing "$argon2id$v=19$m=...,t=...,p=...$salt$hash" text, with a random salt per
// hash and the interactive cost limits. A stored text not in that form is a password kept in
// the clear by an older file; it still checks, and is replaced by its hash on the next save.
#pragma once

#include <string>

// True when `stored` is a well-formed argon2id hash text.
bool IsPasswordHash(const std::wstring& stored);
// True when `stored` is a hash that asks for more memory or work than this program ever writes
// (four times its own setting at most, a margin for a later, slower setting): such a line could
// keep a check busy for minutes or hours. It is no valid password line, and checks against it
// fail without being computed.
bool IsPasswordHashTooCostly(const std::wstring& stored);
// The hash text of a password; empty when hashing failed (out of memory) or `plain` is empty.
std::wstring HashPassword(const std::wstring& plain);
// Whether `typed` is the password that `stored` holds: a hash is verified, a clear text from an
// older file is compared in constant time, and an empty stored text accepts only empty input.
bool VerifyPassword(const std::wstring& stored, const std::wstring& typed);
