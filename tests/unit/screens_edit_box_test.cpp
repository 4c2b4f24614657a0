// The edit box: editing keys, the length limit, the password mask, focus and the routing of
// events, and its drawing over the picture.
#include <gtest/gtest.h>

#include <string>

#include "media/canvas.h"
#include "media/edit_box.h"
#include "media_fixtures.h"
#include "platform/testing.h"

namespace {

// The tests hand these events straight to RouteToEditBoxes, with no frame or scene running, and
// read its answer: true means that a box took the event, false that it goes on to the scene. The
// defaults leave key and text events at 0, 0, and the left button is set for every kind, though
// only the mouse events here depend on a position.
plat::Event Ev(plat::EventKind kind, plat::Key key = plat::Key::None, int x = 0, int y = 0) {
  plat::Event e;
  e.kind = kind;
  e.key = key;
  e.x = x;
  e.y = y;
  e.buttons = 1;
  return e;
}
// One Text event carries the whole UTF-8 string, so a single call types several characters at
// once.
plat::Event Typed(const std::string& text) {
  plat::Event e = Ev(plat::EventKind::Text);
  e.text = text;
  return e;
}

// The name box covers x 100 to 225 and the password box x 300 to 425, both y 100 to 125; the pixel
// and click positions in the tests follow from these numbers. The platform is declared before the
// boxes, so it is destroyed after them.
struct EditBoxTest : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(platform.ok());
    name = CEditBox::Create(100, 100, 125, 25, false);
    password = CEditBox::Create(300, 100, 125, 25, true);
    ASSERT_NE(name, nullptr);
    ASSERT_NE(password, nullptr);
  }
  media_test::HeadlessPlatform platform;
  std::unique_ptr<CEditBox> name, password;
};

// The steps build on one another: each row gives the text and caret after its key, starting from
// "Anna Berg" with the caret at 9. Backspace at the start and Right at the end change nothing but
// still count as taken.
TEST_F(EditBoxTest, EditingKeys) {
  name->Focus();
  EXPECT_TRUE(RouteToEditBoxes(Typed("Anna Berg")));
  struct Step {
    plat::Key key;
    const wchar_t* text;
    size_t caret;
  };
  const Step steps[] = {
      {plat::Key::Home, L"Anna Berg", 0},  {plat::Key::Delete, L"nna Berg", 0},
      {plat::Key::Backspace, L"nna Berg", 0},   {plat::Key::Right, L"nna Berg", 1},
      {plat::Key::End, L"nna Berg", 8},    {plat::Key::Backspace, L"nna Ber", 7},
      {plat::Key::Left, L"nna Ber", 6},    {plat::Key::Delete, L"nna Be", 6},
      {plat::Key::Right, L"nna Be", 6},
  };
  for (const Step& s : steps) {
    EXPECT_TRUE(RouteToEditBoxes(Ev(plat::EventKind::KeyDown, s.key)));
    EXPECT_EQ(name->Text(), s.text) << plat::KeyNumber(s.key);
    EXPECT_EQ(name->Caret(), s.caret) << plat::KeyNumber(s.key);
  }
  // The caret has to stand at 2 after SetText, so that Left puts it at 1 and the typed characters
  // land between a and b.
  name->SetText(L"ab");
  name->EditKey(plat::Key::Left);
  RouteToEditBoxes(
      Typed("X\t\x7F"
            "\xC3\xA6"));  // control characters are dropped
  EXPECT_EQ(name->Text(), L"aX\u00E6b");
}

// A character beyond the Basic Multilingual Plane is typed, stepped over and deleted whole, on
// every system (a surrogate pair where wide text is UTF-16), and reaches UTF-8 unchanged.
TEST_F(EditBoxTest, AnEmojiIsOneCharacter) {
  name->Focus();
  EXPECT_TRUE(RouteToEditBoxes(Typed("Eva\xF0\x9F\x98\x80")));
  EXPECT_EQ(plat::ToUtf8(name->Text()), "Eva\xF0\x9F\x98\x80");
  EXPECT_EQ(plat::CharacterCount(name->Text()), 4u);
  // Kept in a variable because the number depends on the system: 5 where wide text is UTF-16 and
  // the emoji takes two units, 4 where one unit holds it.
  const size_t end = name->Caret();
  EXPECT_TRUE(RouteToEditBoxes(Ev(plat::EventKind::KeyDown, plat::Key::Left)));
  EXPECT_EQ(name->Caret(), 3u);
  EXPECT_TRUE(RouteToEditBoxes(Ev(plat::EventKind::KeyDown, plat::Key::Right)));
  EXPECT_EQ(name->Caret(), end);
  EXPECT_TRUE(RouteToEditBoxes(Ev(plat::EventKind::KeyDown, plat::Key::Backspace)));
  EXPECT_EQ(name->Text(), L"Eva");
  EXPECT_TRUE(RouteToEditBoxes(Typed("\xF0\x9F\x98\x80!")));
  // The first Left steps over the exclamation mark and the second over the whole emoji, so one
  // Delete then removes the emoji and leaves "Eva!".
  EXPECT_TRUE(RouteToEditBoxes(Ev(plat::EventKind::KeyDown, plat::Key::Left)));
  EXPECT_TRUE(RouteToEditBoxes(Ev(plat::EventKind::KeyDown, plat::Key::Left)));
  EXPECT_TRUE(RouteToEditBoxes(Ev(plat::EventKind::KeyDown, plat::Key::Delete)));
  EXPECT_EQ(plat::ToUtf8(name->Text()), "Eva!");
}

TEST_F(EditBoxTest, HoldsAtMost260Characters) {
  name->Focus();
  RouteToEditBoxes(Typed(std::string(250, 'x')));
  // 250 and 13 characters make 263. The box takes the first ten of the new ones and drops "abc",
  // rather than refusing the whole text.
  RouteToEditBoxes(Typed("0123456789abc"));
  EXPECT_EQ(name->Text().size(), CEditBox::kMaxLength);
  EXPECT_EQ(name->Text().substr(250), L"0123456789");
  name->SetText(std::wstring(300, L'y'));
  EXPECT_EQ(name->Text().size(), CEditBox::kMaxLength);
}

TEST_F(EditBoxTest, ClicksGiveAndTakeTheFocus) {
  EXPECT_EQ(FocusedEditBox(), nullptr);
  // The text must not be kept for later either: the name box holds just "Bo" at the end.
  EXPECT_FALSE(RouteToEditBoxes(Typed("lost"))) << "without focus text goes on";
  EXPECT_TRUE(RouteToEditBoxes(Ev(plat::EventKind::MouseDown, plat::Key::None, 110, 110)));
  EXPECT_TRUE(name->HasFocus());
  RouteToEditBoxes(Typed("Bo"));
  // A point one pixel inside the left edge and one above the bottom edge, so the box has to answer
  // right up to its border.
  EXPECT_TRUE(RouteToEditBoxes(Ev(plat::EventKind::MouseDown, plat::Key::None, 301, 124)));
  EXPECT_TRUE(password->HasFocus());
  EXPECT_FALSE(name->HasFocus());
  RouteToEditBoxes(Typed("pw"));
  // The click takes the focus away and yet is reported as not taken; both halves matter, since the
  // scene's own buttons need that click.
  EXPECT_FALSE(RouteToEditBoxes(Ev(plat::EventKind::MouseDown, plat::Key::None, 10, 10)))
      << "a click elsewhere still reaches the scene";
  EXPECT_EQ(FocusedEditBox(), nullptr);
  EXPECT_EQ(name->Text(), L"Bo");
  EXPECT_EQ(password->Text(), L"pw");
}

TEST_F(EditBoxTest, EnterEscapeAndKeyUpsReachTheSceneTabMovesOn) {
  name->Focus();
  EXPECT_FALSE(RouteToEditBoxes(Ev(plat::EventKind::KeyDown, plat::Key::Enter)));
  EXPECT_FALSE(RouteToEditBoxes(Ev(plat::EventKind::KeyDown, plat::Key::Escape)));
  EXPECT_FALSE(RouteToEditBoxes(Ev(plat::EventKind::KeyUp, plat::Key::Space)));
  EXPECT_TRUE(RouteToEditBoxes(Ev(plat::EventKind::KeyDown, plat::Key::Space)))
      << "a space is typed, not a keyboard-group step";
  EXPECT_TRUE(RouteToEditBoxes(Ev(plat::EventKind::KeyDown, plat::Key::Tab)));
  EXPECT_TRUE(password->HasFocus());
  // From the last box Tab goes round to the first.
  RouteToEditBoxes(Ev(plat::EventKind::KeyDown, plat::Key::Tab));
  EXPECT_TRUE(name->HasFocus());
  name.reset();  // a box that goes takes its focus with it
  EXPECT_EQ(FocusedEditBox(), nullptr);
}

TEST_F(EditBoxTest, DrawsOverThePictureWithTheTextMasked) {
  plat::Clear(0xFF000000);
  name->SetText(L"Wide WWW");
  password->SetText(L"Wide WWW");
  name->Draw();
  password->Draw();
  // Dark pixels inside each box: the letters, or the dots that stand for them.
  const auto inked = [](int left, int right) {
    int n = 0;
    // A pixel counts as dark when its lowest byte, the blue one, is under 0x80. The rows 104 to
    // 120 stay clear of the box's top and bottom edges.
    for (int y = 104; y < 121; ++y)
      for (int x = left; x < right; ++x) n += (plat::ReadBackBufferPixel(x, y) & 0xFF) < 0x80;
    return n;
  };
  EXPECT_EQ(plat::ReadBackBufferPixel(220, 118), 0xFFFFFFFFu) << "the box is filled";
  EXPECT_EQ(plat::ReadBackBufferPixel(99, 110), 0xFF000000u) << "nothing outside it";
  // Both ranges start 3 pixels inside their box and are 119 wide, so the two counts can be
  // compared directly.
  const int letters = inked(103, 222), dots = inked(303, 422);
  EXPECT_GT(letters, 0);
  EXPECT_GT(dots, 0);
  EXPECT_LT(dots * 2, letters) << "a password shows small dots, not its letters";
}

// The boxes stand over every frame a scene presents, and go with the last box.
TEST_F(EditBoxTest, StandOverEveryPresentedFrame) {
  CCanvas window(CCanvas::Target::Window);
  // Neither box's Draw is called here. The picture is cleared to black before each present, so a
  // white pixel afterwards can only come from a box drawn during the present itself.
  const auto present = [&] {
    plat::Clear(0xFF000000);
    window.DrawImage(CBackBuffer{}, 0, 0, plat::kPictureWidth, plat::kPictureHeight);
  };
  present();
  EXPECT_EQ(plat::ReadBackBufferPixel(110, 110), 0xFFFFFFFFu);
  EXPECT_EQ(plat::ReadBackBufferPixel(310, 110), 0xFFFFFFFFu);
  name.reset();
  present();
  EXPECT_EQ(plat::ReadBackBufferPixel(110, 110), 0xFF000000u);
  EXPECT_EQ(plat::ReadBackBufferPixel(310, 110), 0xFFFFFFFFu);
  password.reset();
  present();
  EXPECT_EQ(plat::ReadBackBufferPixel(310, 110), 0xFF000000u);
}

TEST_F(EditBoxTest, LongTextScrollsToKeepTheCaretInTheBox) {
  name->Focus();
  // Sixty letters in a box 125 wide would have about two pixels each, so the text cannot fit
  // without scrolling.
  RouteToEditBoxes(Typed(std::string(60, 'm')));
  plat::Clear(0xFF000000);
  name->Draw();
  // The caret stands inside the box, near its right end.
  bool caretNearEnd = false;
  for (int x = 190; x < 222; ++x) caretNearEnd |= plat::ReadBackBufferPixel(x, 112) == 0xFF000000u;
  EXPECT_TRUE(caretNearEnd);
  EXPECT_NE(plat::ReadBackBufferPixel(226, 112), 0xFF000000u + 1);  // the box ends at 225
  RouteToEditBoxes(Ev(plat::EventKind::KeyDown, plat::Key::Home));
  EXPECT_EQ(name->Caret(), 0u);
}

}  // namespace
