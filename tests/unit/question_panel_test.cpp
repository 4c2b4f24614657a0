// Questions and messages in the program's own panel, on the headless backend: answered with
// clicks and keys through the event queue, drawn over the dimmed frozen picture, modal, and
// leaving the screen, the pointer and the clock as they were.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "media/canvas.h"
#include "media/dialogs.h"
#include "media/edit_box.h"
#include "media/text_wrap.h"
#include "media_fixtures.h"
#include "platform/graphics.h"
#include "platform/platform.h"
#include "platform/testing.h"

namespace {

using Buttons = std::vector<dialogs::PanelButton>;
using Step = std::function<void(const Buttons&)>;
constexpr int kYes = 0, kNo = 1;

// Watches headless questions for the length of a test: whenever no event waits, the next
// step runs (it injects events or looks at the picture); with no step left the question
// takes its default.
class Watch {
 public:
  explicit Watch(std::vector<Step> steps) : steps_(std::move(steps)) {
    dialogs::WatchQuestions([this](const Buttons& buttons) {
      ++passes;
      if (plat::PendingInjected() == 0 && next_ < steps_.size()) steps_[next_++](buttons);
    });
  }
  ~Watch() { dialogs::WatchQuestions(nullptr); }
  bool AllStepsTaken() const { return next_ == steps_.size(); }
  int passes = 0;

 private:
  std::vector<Step> steps_;
  size_t next_ = 0;
};

void Put(plat::EventKind kind, int x = 0, int y = 0, plat::Key key = plat::Key::None,
         int buttons = 1) {
  plat::Event e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.key = key;
  e.buttons = buttons;
  plat::InjectEvent(e);
}
int CentreX(const dialogs::PanelButton& b) { return b.x + b.width / 2; }
int CentreY(const dialogs::PanelButton& b) { return b.y + b.height / 2; }

Step Keys(std::vector<plat::Key> keys) {
  return [keys](const Buttons&) {
    for (plat::Key k : keys) {
      Put(plat::EventKind::KeyDown, 0, 0, k);
      Put(plat::EventKind::KeyUp, 0, 0, k);
    }
  };
}
Step Click(int button, int mouseButton = 1) {
  return [button, mouseButton](const Buttons& b) {
    const int x = CentreX(b[static_cast<size_t>(button)]),
              y = CentreY(b[static_cast<size_t>(button)]);
    Put(plat::EventKind::MouseMove, x, y);
    Put(plat::EventKind::MouseDown, x, y, plat::Key::None, mouseButton);
    Put(plat::EventKind::MouseUp, x, y, plat::Key::None, mouseButton);
  };
}
Step MoveOnto(int button) {
  return [button](const Buttons& b) {
    Put(plat::EventKind::MouseMove, CentreX(b[static_cast<size_t>(button)]),
        CentreY(b[static_cast<size_t>(button)]));
  };
}
// Pressed on a button, released away from it: no answer.
Step PressAndSlideOff(int button) {
  return [button](const Buttons& b) {
    const int x = CentreX(b[static_cast<size_t>(button)]),
              y = CentreY(b[static_cast<size_t>(button)]);
    Put(plat::EventKind::MouseDown, x, y);
    Put(plat::EventKind::MouseMove, x, y - 150);
    Put(plat::EventKind::MouseUp, x, y - 150);
  };
}
Step Quit() {
  return [](const Buttons&) { plat::PostQuit(3); };
}

TEST(QuestionPanel, AnswersFromKeysClicksAndTheDefault) {
  media_test::HeadlessPlatform platform;
  struct Case {
    const char* what;
    std::vector<Step> steps;
    bool yes;
  } cases[] = {
      {"nothing done: the default", {}, false},
      {"Enter: the default", {Keys({plat::Key::Enter})}, false},
      {"Escape", {Keys({plat::Key::Escape})}, false},
      {"Tab, Enter", {Keys({plat::Key::Tab, plat::Key::Enter})}, true},
      {"Space, Enter", {Keys({plat::Key::Space, plat::Key::Enter})}, true},
      {"Left, Enter", {Keys({plat::Key::Left, plat::Key::Enter})}, true},
      {"Left, Right, Enter", {Keys({plat::Key::Left, plat::Key::Right, plat::Key::Enter})}, false},
      {"Tab, Escape", {Keys({plat::Key::Tab, plat::Key::Escape})}, false},
      {"a click on Yes", {Click(kYes)}, true},
      {"a click on No", {Click(kNo)}, false},
      {"the pointer onto Yes, Enter", {MoveOnto(kYes), Keys({plat::Key::Enter})}, true},
      {"Yes pressed, released away, Escape",
       {PressAndSlideOff(kYes), Keys({plat::Key::Escape})},
       false},
      {"Yes pressed, released away, a click on No", {PressAndSlideOff(kYes), Click(kNo)}, false},
      {"a right click on Yes, Escape", {Click(kYes, 2), Keys({plat::Key::Escape})}, false},
      {"typing, then a click on Yes",
       {Keys({plat::Key::A, plat::Key::Digit7}), Click(kYes)},
       true},
  };
  for (auto& c : cases) {
    Watch watch(c.steps);
    EXPECT_EQ(dialogs::AskYesNo(L"Quillmere", L"Do you want to stop now?"), c.yes) << c.what;
    EXPECT_TRUE(watch.AllStepsTaken()) << c.what << ": the question ended early";
    // The panel's own events stay its own: only the release of the key that answered and
    // where the pointer went are left for the scene.
    plat::Event e;
    while (plat::PollEvent(e)) {
      EXPECT_TRUE(e.kind == plat::EventKind::KeyUp || e.kind == plat::EventKind::MouseMove)
          << c.what;
    }
  }

  // The release of the click that asked reaches the scene once the question is answered.
  plat::Event e;
  Put(plat::EventKind::MouseUp, 10, 10);
  {
    Watch watch({Click(kNo)});
    EXPECT_FALSE(dialogs::AskYesNo(L"Quillmere", L"Do you want to stop now?"));
    EXPECT_TRUE(watch.AllStepsTaken());
  }
  ASSERT_TRUE(plat::PollEvent(e));
  EXPECT_EQ(e.kind, plat::EventKind::MouseUp);
  EXPECT_EQ(e.x, 10);
  plat::ClearInjected();

  // Closing the window answers No, and the program still gets its Quit.
  Watch watch({Quit(), Keys({plat::Key::Tab, plat::Key::Enter})});
  EXPECT_FALSE(dialogs::AskYesNo(L"Quillmere", L"Do you want to stop now?"));
  ASSERT_TRUE(plat::PollEvent(e));
  EXPECT_EQ(e.kind, plat::EventKind::Quit);
  EXPECT_EQ(e.code, 3);
}

TEST(QuestionPanel, AMessageWaitsForItsOkButton) {
  media_test::HeadlessPlatform platform;
  {
    Watch watch({Click(0)});
    dialogs::Tell(L"Quillmere", L"Saved.", false);
    EXPECT_TRUE(watch.AllStepsTaken());
  }
  {
    // A click beside the button and other keys leave it open; Enter closes it.
    Watch watch({[](const Buttons& b) {
                   Put(plat::EventKind::MouseDown, b[0].x - 30, b[0].y);
                   Put(plat::EventKind::MouseUp, b[0].x - 30, b[0].y);
                 },
                 Keys({plat::Key::Tab, plat::Key::Left}), Keys({plat::Key::Enter})});
    dialogs::Tell(L"Quillmere", L"Could not save.", true);
    EXPECT_TRUE(watch.AllStepsTaken());
    EXPECT_GE(watch.passes, 3);
  }
}

bool IsInk(uint32_t argb) {
  return ((argb >> 16) & 0xFF) < 0x50 && ((argb >> 8) & 0xFF) < 0x50 && (argb & 0xFF) < 0x70;
}

// Dark pixels in the text's place: between the caption band and the buttons.
int InkInTextRows(const dialogs::PanelButton& b) {
  int ink = 0;
  for (int y = b.y - 60; y < b.y - 20; ++y) {
    for (int x = 130; x < 670; x += 2) ink += IsInk(plat::ReadBackBufferPixel(x, y)) ? 1 : 0;
  }
  return ink;
}

TEST(QuestionPanel, IsDrawnOverTheDimmedPictureAndLeavesScreenPointerAndClockAsTheyWere) {
  media_test::HeadlessPlatform platform;
  // An edit box stands over every frame a scene presents; over the panel it must not.
  auto box = CEditBox::Create(120, 190, 200, 36, false);
  ASSERT_NE(box, nullptr);
  CCanvas window(CCanvas::Target::Window);
  plat::Clear(0xFF000000);
  window.DrawImage(CBackBuffer{}, 0, 0, plat::kPictureWidth, plat::kPictureHeight);
  ASSERT_EQ(plat::ReadBackBufferPixel(130, 200), 0xFFFFFFFFu);  // the box
  plat::SetCursor(plat::Cursor::Wait);
  plat::ShowCursorStep(false);
  const uint32_t before = plat::Milliseconds();

  int ink = 0;
  bool checked = false;
  Watch watch(
      {[&](const Buttons& b) {
         ASSERT_EQ(b.size(), 2u);
         EXPECT_LT(b[kYes].x, b[kNo].x);  // Yes, then No
         for (const auto& button : b) {
           EXPECT_GE(button.width, 160);
           EXPECT_GE(button.height, 64);
         }
         // The picture behind is dimmed; the panel is cream with navy ink.
         const uint32_t corner = plat::ReadBackBufferPixel(4, 4);
         EXPECT_LT((corner >> 16) & 0xFF, 0x80u) << std::hex << corner;
         EXPECT_EQ(plat::ReadBackBufferPixel(b[kYes].x - 20, CentreY(b[kYes])), 0xFFFFF8ECu);
         EXPECT_TRUE(IsInk(plat::ReadBackBufferPixel(b[kNo].x + 2, CentreY(b[kNo]))));
         EXPECT_EQ(plat::ReadBackBufferPixel(130, 200), 0xFF2E5EAAu);  // the band, not the box
         ink = InkInTextRows(b[kYes]);
         EXPECT_TRUE(plat::CursorVisible());
         EXPECT_EQ(plat::Milliseconds(), before);
         MoveOnto(kYes)(b);
       },
       [&](const Buttons& b) {
         EXPECT_EQ(plat::CurrentCursor(), plat::Cursor::Hand);
         EXPECT_EQ(plat::Milliseconds(), before);
         checked = true;
         Keys({plat::Key::Escape})(b);
       }});
  EXPECT_FALSE(dialogs::AskYesNo(L"Quillmere", L"Do you want to stop now?"));
  EXPECT_TRUE(checked);
  plat::ClearInjected();  // the release of Escape
  EXPECT_GT(ink, 200);    // the question's words

  // Gone: the picture (with the edit box) is back, the pointer as it was, no time passed.
  EXPECT_EQ(plat::ReadBackBufferPixel(4, 4), 0xFF000000u);
  EXPECT_EQ(plat::ReadBackBufferPixel(130, 200), 0xFFFFFFFFu);
  EXPECT_EQ(plat::CurrentCursor(), plat::Cursor::Wait);
  EXPECT_FALSE(plat::CursorVisible());
  EXPECT_EQ(plat::Milliseconds(), before);

  // Without words there is nothing in the text's rows.
  Watch empty({[&](const Buttons& b) { ink = InkInTextRows(b[0]); }});
  dialogs::AskYesNo(L"Quillmere", L"");
  EXPECT_EQ(ink, 0);
}

TEST(QuestionPanel, TextIsWrappedToThePanelAndNothingIsLost) {
  // Ten pixels a character, ten characters a line.
  const auto width = [](const std::wstring& s) { return 10.0f * static_cast<float>(s.size()); };
  const struct {
    std::wstring text;
    std::vector<std::wstring> lines;
  } cases[] = {
      {L"", {L""}},
      {L"Do you want to stop now?", {L"Do you", L"want to", L"stop now?"}},
      {L"Replace?\n\nAnna", {L"Replace?", L"", L"Anna"}},
      {L"abcdefghijklmnopqrstuvwxy", {L"abcdefghij", L"klmnopqrst", L"uvwxy"}},
      {L"In /home/anna/Quillmere/", {L"In", L"/home/", L"anna/", L"Quillmere/"}},
  };
  for (const auto& c : cases) {
    std::vector<std::wstring> lines;
    for (const auto& line : WrapText(c.text, 100, width)) lines.push_back(line.text);
    EXPECT_EQ(lines, c.lines);
  }
  // Each of the text's own lines begins a paragraph; a line broken off does not.
  const auto lines = WrapText(L"Do you want\nto stop?", 100, width);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0].opensParagraph);
  EXPECT_FALSE(lines[1].opensParagraph);
  EXPECT_TRUE(lines[2].opensParagraph);
}

// The game's stop question, answered on the panel: No lets the game go on and the key that
// asked still works (its release reached the game), Yes ends it.
TEST(QuestionPanel, TheGamesStopQuestionAnsweredOnThePanel) {
  game_test::GameRun run;
  ASSERT_NE(run.china(), nullptr);
  Watch watch({Click(kNo), Click(kYes)});
  run.Key(plat::Key::Escape);
  run.Pass();
  ASSERT_NE(run.china(), nullptr);
  run.Key(plat::Key::Escape);
  run.Pass();
  EXPECT_TRUE(watch.AllStepsTaken());
  EXPECT_EQ(run.china(), nullptr);
}

}  // namespace
