// The tool tips of the sign-in and new-profile screens on the program's own pictures: each beside
// its button, large, on the picture and over no other button.
#include <gtest/gtest.h>

#include <vector>

#include "media/edit_box.h"
#include "screens/login.h"
#include "screens/new_profile.h"
#include "screens_fixture.h"
#include "tool_tip_check.h"

namespace {

using screens_test::Shell;
using screens_test::ShellOptions;

// Index i ties everything together: tips[i] explains buttons[i] and must stand on words[i]. The
// three lists therefore need the same order, and a new button has to be added to each at the same
// place.
TEST(ScreenTips, EverySignInTipStandsOnItsButtonsWords) {
  // GTEST_SKIP returns from the test, so without the installed pictures nothing below runs and the
  // test counts as skipped, not failed.
  if (screens_test::InstalledData().empty()) GTEST_SKIP() << "the installation data is not built";
  Shell sh("tips_login", ShellOptions{.installedData = true});
  sh.WriteProfile(L"Alma");
  sh.Go(11);
  CLogin* login = sh.As<CLogin>();
  ASSERT_NE(login, nullptr);
  std::vector<const CSprite*> buttons, tips;
  for (int i = 0; i < CLogin::kHotAreas; ++i) {
    buttons.push_back(&login->HotAreaSprite(i));
    tips.push_back(&login->HotAreaTip(i));
  }
  // End before Export in both lists, at indexes kHotAreas and kHotAreas + 1.
  buttons.insert(buttons.end(), {&login->EndButton(), &login->ExportButton()});
  tips.insert(tips.end(), {&login->EndTip(), &login->ExportTip()});
  const std::vector<tooltip::Area> words = login->WordBoxes();
  // Fatal, because the loop reads words[i] for each tip and a shorter list would be read past its
  // end.
  ASSERT_EQ(words.size(), tips.size());
  for (size_t i = 0; i < tips.size(); ++i) {
    std::vector<tooltip::Area> others = {tooltip::HitArea(login->PageBack()),
                                         tooltip::HitArea(login->PageForward()),
                                         tooltip::HitArea(login->Entry(0))};
    // The hit area of the tip's own button is in this list too; only its own words are left out,
    // below.
    for (const CSprite* b : buttons) others.push_back(tooltip::HitArea(*b));
    for (size_t j = 0; j < words.size(); ++j)
      if (j != i) others.push_back(words[j]);
    tip_test::ExpectToolTipOnWords(*tips[i], words[i], others);
  }
}

TEST(ScreenTips, EveryNewProfileTipStandsBesideItsButtonAndClearOfTheBoxes) {
  if (screens_test::InstalledData().empty()) GTEST_SKIP() << "the installation data is not built";
  Shell sh("tips_newprofile", ShellOptions{.installedData = true});
  sh.Go(12);
  CNewProfile* form = sh.As<CNewProfile>();
  ASSERT_NE(form, nullptr);
  // Both boxes are dereferenced in the loop, so a null one has to end the test here.
  ASSERT_TRUE(form->NameBox() && form->PasswordBox());
  for (int i = 0; i < CNewProfile::kButtons; ++i) {
    std::vector<tooltip::Area> others;
    for (const CEditBox* box : {form->NameBox(), form->PasswordBox()})
      others.push_back({static_cast<float>(box->X()), static_cast<float>(box->Y()),
                        static_cast<float>(box->Width()), static_cast<float>(box->Height())});
    // The tip's own button is left out because it is passed separately, as the area to stand
    // beside.
    for (int j = 0; j < CNewProfile::kButtons; ++j)
      if (j != i) others.push_back(tooltip::HitArea(form->ButtonSprite(j)));
    others.push_back(form->CancelWords().Box());
    others.push_back(form->CreateWords().Box());
    // Among the close buttons of the form, the nearest free place may be a row away.
    tip_test::ExpectToolTipBeside(form->Tip(i), tooltip::HitArea(form->ButtonSprite(i)), others,
                                  100);
  }
}

}  // namespace
