// The language tests' fixture: a data folder, and the process locales put back after each test,
// as the program's end does.
#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "data_folder.h"
#include "media/language.h"

inline std::string CurrentLocale(int category) {
  const char* name = std::setlocale(category, nullptr);
  return name ? name : "";
}

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctype_ = CurrentLocale(LC_CTYPE);
    time_ = CurrentLocale(LC_TIME);
  }
  void TearDown() override {
    RestoreRunLocales();
    std::setlocale(LC_CTYPE, ctype_.c_str());
    std::setlocale(LC_TIME, time_.c_str());
  }
  DataFolder folder_{"language"};
  std::string ctype_, time_;
};
