// Filling the details window: record, paths, pictures, cheats and note.
#include "dialogs/details_window.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <cstdio>
#include <filesystem>

#include "core/platform/errors.h"
#include "core/rom/rom_reader.h"
#include "dialogs/placeholder_pictures.h"
#include "dialogs/url_label.h"
#include "tests/dialogs/details_window_fixture.h"
#include "tests/support/record_fields.h"

namespace cs::gui::test {
namespace {

using cs::test::RecordField;
using cs::test::WriteFile;

// Checks that a fill of the details window takes what it shows from the current ROM and from the
// side files that share its base name. A test lays out files in the fixture's ROM and RAM
// directories, calls ShowRom and reads the info lines, paths, pictures, cheats and note back from
// the controls, while read problems arrive as status texts. Because one window is filled again and
// again, several tests show ROMs in turn and check that nothing of the earlier one stays. Others
// pin the layout, the fonts and the saved position.
QImage Shown(const QLabel* picture) { return picture->pixmap().toImage(); }

// Compares the pixels and not the pixmap objects, so a label that holds its own copy still
// matches.
bool ShowsPlaceholder(const QLabel* picture, const QPixmap& placeholder) {
  return Shown(picture) == placeholder.toImage();
}

TEST_F(TromTest, CreatedHiddenWithPlaceholdersAndDashes) {
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Details");
  EXPECT_EQ(window->size(), QSize(655, 410));
  // Before the first fill a dash stands for each of the five info lines; the link has a label of
  // its own.
  EXPECT_EQ(window->Info().lines->text(), "-\n-\n-\n-\n-");
  EXPECT_EQ(window->Pictures().noArt.size(), QSize(160, 112));
  EXPECT_EQ(window->Pictures().testCard.size(), QSize(160, 120));
  // No control lies hidden outside the client area.
  for (const QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // A direct child's geometry is in the window's own coordinates, so it can be held against
    // rect() as it is.
    EXPECT_TRUE(window->rect().contains(control->geometry())) << control->objectName().toStdString();
  }
  EXPECT_TRUE(ShowsPlaceholder(window->Pictures().boxart, window->Pictures().noArt));
  EXPECT_TRUE(ShowsPlaceholder(window->Pictures().screen, window->Pictures().testCard));
  // The two placeholders are different pictures, not one grey box twice.
  EXPECT_NE(window->Pictures().noArt.toImage().pixel(80, 56), window->Pictures().testCard.toImage().pixel(80, 56));
}

TEST_F(TromTest, EveryControlAtItsPlace) {
  struct Place {
    const char* name;
    QRect geometry;
  };
  // Each rectangle is x, y, width and height. The cheat box and the note box end on the same line,
  // y 401 (264 + 137 and 24 + 377), inside the window's height of 410.
  const Place places[] = {
      {"Label1", {12, 8, 80, 102}},
      {"info", {100, 8, 236, 85}},
      {"romurl", {100, 93, 236, 18}},
      {"SpeedButton5", {35, 93, 23, 16}},
      {"Image1", {8, 120, 160, 112}},
      {"Image2", {176, 120, 160, 120}},
      {"zcc", {9, 264, 295, 137}},
      {"SpeedButton4", {308, 265, 23, 22}},
      {"SpeedButton3", {308, 289, 23, 22}},
      {"note", {347, 24, 273, 377}},
      {"BoldButton1", {623, 24, 23, 22}},
      {"ItalicButton1", {623, 48, 23, 22}},
      {"UnderlineButton1", {623, 72, 23, 22}},
      {"StrikeoutButton1", {623, 96, 23, 22}},
      {"AlignLeftButton1", {623, 128, 23, 22}},
      {"AlignCenterButton1", {623, 152, 23, 22}},
      {"AlignRightButton1", {623, 176, 23, 22}},
      {"BulletButton1", {623, 208, 23, 22}},
      {"SpeedButton1", {623, 240, 23, 22}},
      {"SpeedButton2", {623, 264, 23, 22}},
  };
  for (const Place& place : places) {
    // Controls are found by object name, so renaming one in the window fails here even if it has
    // not moved.
    const auto* control = window->findChild<QWidget*>(QString::fromLatin1(place.name));
    ASSERT_NE(control, nullptr) << place.name;
    EXPECT_EQ(control->geometry(), place.geometry) << place.name;
  }
  for (const char* label : {"Label3", "Label2"}) ASSERT_NE(window->findChild<QLabel*>(label), nullptr) << label;
  // For these two captions the position and text are pinned, but not the size.
  EXPECT_EQ(window->findChild<QLabel*>("Label3")->pos(), QPoint(11, 248));
  EXPECT_EQ(window->findChild<QLabel*>("Label3")->text(), "ZCC-Cheats");
  EXPECT_EQ(window->findChild<QLabel*>("Label2")->pos(), QPoint(347, 8));
  EXPECT_EQ(window->findChild<QLabel*>("Label2")->text(), "Note");
  // Six captions in 102 px and five info lines in 85 px both come to 17 px a line, so the two
  // labels must keep in step. The sixth caption then starts at y 93 (8 + 5 * 17), which is where
  // the link's label stands.
  EXPECT_EQ(window->findChild<QLabel*>("Label1")->text(), "RomName:\nCountry:\nSize:\nFiles:\nFilename:\nLink:");
  EXPECT_EQ(window->Info().editLinkButton->text(), "...");
}

TEST_F(TromTest, FontsAndBoxSettings) {
  EXPECT_EQ(window->font().family(), "Arial");
  EXPECT_EQ(window->font().pixelSize(), 15);
  EXPECT_TRUE(window->font().bold());
  // The note takes its font from the document, so that is what must differ from the window's bold
  // 15 px.
  const QFont noteFont = window->Note().edit->document()->defaultFont();
  EXPECT_EQ(noteFont.pixelSize(), 12);
  EXPECT_FALSE(noteFont.bold());
  EXPECT_EQ(window->Note().edit->lineWrapMode(), QTextEdit::NoWrap);
  EXPECT_EQ(window->Note().edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(window->Note().edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_TRUE(window->Cheats().edit->font().fixedPitch());
  EXPECT_EQ(window->Cheats().edit->font().pixelSize(), 12);
  EXPECT_EQ(window->Cheats().edit->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(window->Cheats().edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(window->Cheats().edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_TRUE(window->Info().link->font().bold());
  EXPECT_EQ(window->Info().link->font().pixelSize(), 15);
  EXPECT_EQ(window->Info().link->cursor().shape(), Qt::PointingHandCursor);
  // The note is the first control that takes the focus.
  QWidget* first = window->nextInFocusChain();
  while (first != window.get() && !(first->focusPolicy() & Qt::TabFocus)) first = first->nextInFocusChain();
  // The walk along the focus chain skips whatever cannot be reached with Tab. If nothing could, it
  // would come back to the window itself and fail here.
  EXPECT_EQ(first, window->Note().edit);
}

TEST_F(TromTest, FillShowsTheRecordAndSetsTheFivePaths) {
  const std::string rom = AddRom("Game One.v64", "SUPER GAME");
  // The blanks around the address must be kept and the second line ignored.
  WriteFile(Ram("Game One.txl"), " http://example.org/game \r\nsecond line\r\n");
  WriteFile(Ram("Game One.eep"), "save");
  ShowRom(rom);

  // The record is read a second time, apart from the window, so name, country and save files are
  // expected just as the reader gives them. The size and the file name are written out as fixed
  // text.
  const std::string record = RecordText(ReadRomRecord(rom, places));
  const QString expectedCaption =
      QString::fromStdString(RecordField(record, 1) + "\r\n" + RecordField(record, 2) + "\r\n" + " 32" + "\r\n" +
                             RecordField(record, 5) + "\r\n" + "Game One.v64\r\n");
  EXPECT_EQ(window->Info().Text(), expectedCaption);
  // Text() ends each line with CR LF, while the label shows the same five lines parted by a plain
  // line feed and without a final one.
  EXPECT_EQ(window->Info().lines->text(), QString("SUPER GAME\nUSA\n 32\nEEP\nGame One.v64"));
  // The link exactly as the file's first line holds it.
  EXPECT_EQ(window->Info().link->text(), " http://example.org/game ");
  EXPECT_EQ(window->Info().link->Url(), " http://example.org/game ");

  // No picture exists for this ROM, and the path then falls back to the ".bmp" name.
  EXPECT_EQ(window->SideFiles().boxart, Ram("boxart/Game One.bmp"));
  EXPECT_EQ(window->SideFiles().screen, Ram("screens/Game One.bmp"));
  EXPECT_EQ(window->SideFiles().cheat, Ram("Game One.zcc"));
  EXPECT_EQ(window->SideFiles().note, Ram("Game One.txt"));
  EXPECT_EQ(window->SideFiles().link, Ram("Game One.txl"));
  EXPECT_TRUE(window->Cheats().edit->toPlainText().isEmpty());
  EXPECT_TRUE(window->Note().edit->toPlainText().isEmpty());
  EXPECT_TRUE(statuses.isEmpty());
}

TEST_F(TromTest, ErrorRecordGivesPathsWithEmptyBase) {
  // A path to a file that is not there and an empty path must end in the same state.
  for (const std::string& path : {places.romDir + "missing.v64", std::string()}) {
    ShowRom(path);
    // "Error !" takes the place of the name and the other four lines stay empty, so the caption
    // still has its five line ends.
    EXPECT_EQ(window->Info().Text(), "Error !\r\n\r\n\r\n\r\n\r\n") << path;
    EXPECT_EQ(window->Info().link->text(), "");
    // Without a file name in the record the base is empty, and each side file name shrinks to its
    // extension.
    EXPECT_EQ(window->SideFiles().boxart, Ram("boxart/.bmp"));
    EXPECT_EQ(window->SideFiles().screen, Ram("screens/.bmp"));
    EXPECT_EQ(window->SideFiles().cheat, Ram(".zcc"));
    EXPECT_EQ(window->SideFiles().note, Ram(".txt"));
    EXPECT_EQ(window->SideFiles().link, Ram(".txl"));
  }
}

TEST_F(TromTest, BaseNameIsCutAtTheLastDotWithItsBlanks) {
  struct Case {
    const char* file;
    const char* base;
  };
  // The last dot and what follows it are cut, and nothing else: "a.b.v64" gives "a.b", the blanks
  // of " spaced .v64" stay, and a name without a dot is kept whole. The category directory of
  // "cat/x.rom" is no part of the base.
  const Case cases[] = {{"a.b.v64", "a.b"},
                        {"Dr. Mario 64 (USA).z64", "Dr. Mario 64 (USA)"},
                        {" spaced .v64", " spaced "},
                        {"nodot", "nodot"},
                        {"cat/x.rom", "x"}};
  temp.MakeDir("roms/cat/");
  for (const Case& c : cases) {
    ShowRom(AddRom(c.file));
    EXPECT_EQ(window->SideFiles().note, Ram(std::string(c.base) + ".txt")) << c.file;
  }
}

TEST_F(TromTest, RamDirIsReadAtEveryFill) {
  const std::string rom = AddRom("g.v64");
  // Changed after the window was made, so a copy of the directory taken at construction would give
  // the old path.
  places.ramDir = temp.MakeDir("other ram/");
  ShowRom(rom);
  EXPECT_EQ(window->SideFiles().note, places.ramDir + "g.txt");
}

// Each picture: its bitmap stretched to the box when present, the placeholder when not.
TEST_F(TromTest, PicturesLoadedOrPlaceholders) {
  struct Case {
    bool boxart;
    bool screen;
  };
  const Case cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  const std::string rom = AddRom("pic.v64");
  for (const Case& c : cases) {
    // Files from the last row are removed, so each row starts with neither picture.
    std::remove(Ram("boxart/pic.bmp").c_str());
    std::remove(Ram("screens/pic.bmp").c_str());
    if (c.boxart) WriteBitmap(Ram("boxart/pic.bmp"), Qt::red, QSize(40, 30));
    if (c.screen) WriteBitmap(Ram("screens/pic.bmp"), Qt::green, QSize(320, 240));
    ShowRom(rom);
    SCOPED_TRACE(testing::Message() << "boxart " << c.boxart << " screen " << c.screen);
    // The sizes are the same in all four rows, since a loaded picture is stretched to the size its
    // placeholder has. The 40 x 30 box art grows to 160 x 112 without keeping its proportions.
    EXPECT_EQ(window->Pictures().boxart->pixmap().size(), QSize(160, 112));
    EXPECT_EQ(window->Pictures().screen->pixmap().size(), QSize(160, 120));
    EXPECT_EQ(ShowsPlaceholder(window->Pictures().boxart, window->Pictures().noArt), !c.boxart);
    EXPECT_EQ(ShowsPlaceholder(window->Pictures().screen, window->Pictures().testCard), !c.screen);
    if (c.boxart) {
      // The point (150, 100) lies outside the 40 x 30 source, so it is red only if the picture was
      // stretched over the box.
      EXPECT_EQ(QColor(Shown(window->Pictures().boxart).pixel(150, 100)), QColor(Qt::red));
    }
    if (c.screen) {
      EXPECT_EQ(QColor(Shown(window->Pictures().screen).pixel(5, 5)), QColor(Qt::green));
    }
    EXPECT_TRUE(statuses.isEmpty());
  }
}

// Pictures come as ".bmp" (older collections), ".png", ".jpg" or ".jpeg", in
// any letter case; when several are there, the first of that order shows.
TEST_F(TromTest, PicturesAreFoundInEveryFormatWithBmpFirst) {
  const std::string rom = AddRom("Glover (USA).z64");
  struct Case {
    std::vector<std::pair<const char*, const char*>> files;  // extension, format
    const char* shown;                                       // the extension whose picture shows
  };
  // Rows with two files name the one that must win, wherever it stands in the row. ".PNG" alone
  // must be found as ".png".
  const Case cases[] = {
      {{{".png", "PNG"}}, ".png"},
      {{{".jpg", "JPG"}}, ".jpg"},
      {{{".jpeg", "JPG"}}, ".jpeg"},
      {{{".PNG", "PNG"}}, ".png"},
      {{{".png", "PNG"}, {".bmp", "BMP"}}, ".bmp"},
      {{{".jpeg", "JPG"}, {".png", "PNG"}}, ".png"},
      {{{".jpeg", "JPG"}, {".jpg", "JPG"}}, ".jpg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    for (const char* folder : {"boxart", "screens"}) {
      // Emptied so that a picture of the last row, perhaps of a format that comes earlier in the
      // order, cannot win in this one.
      std::filesystem::remove_all(Ram(folder));
      std::filesystem::create_directories(Ram(folder));
    }
    // Only the picture that should show is red: a wrong choice shows another colour.
    for (const auto& [extension, format] : c.files) {
      // Letter case is ignored here so that the file ".PNG" counts as the expected ".png".
      const bool chosen =
          QString::fromLatin1(extension).compare(QString::fromLatin1(c.shown), Qt::CaseInsensitive) == 0;
      WriteBitmap(Ram("boxart/Glover (USA)") + extension, chosen ? Qt::red : Qt::blue, QSize(40, 30), format);
      WriteBitmap(Ram("screens/Glover (USA)") + extension, chosen ? Qt::green : Qt::blue, QSize(320, 240), format);
    }
    statuses.clear();
    ShowRom(rom);
    // In the ".PNG" row the path is expected with the small ".png", although the file's name has
    // capitals.
    EXPECT_EQ(window->SideFiles().boxart, Ram("boxart/Glover (USA)") + c.shown);
    EXPECT_EQ(window->SideFiles().screen, Ram("screens/Glover (USA)") + c.shown);
    ASSERT_FALSE(ShowsPlaceholder(window->Pictures().boxart, window->Pictures().noArt));
    ASSERT_FALSE(ShowsPlaceholder(window->Pictures().screen, window->Pictures().testCard));
    // JPEG is lossy: the colour only comes near.
    const QColor boxart = Shown(window->Pictures().boxart).pixel(80, 56);
    const QColor screen = Shown(window->Pictures().screen).pixel(80, 60);
    // Both limits matter: pure blue, the colour of a wrong choice, has no red and a blue of 255,
    // far outside them.
    EXPECT_GT(boxart.red(), 200);
    EXPECT_LT(boxart.blue(), 60);
    EXPECT_GT(screen.green(), 100);
    EXPECT_LT(screen.blue(), 60);
    EXPECT_TRUE(statuses.isEmpty()) << statuses.join(' ').toStdString();
  }
}

TEST_F(TromTest, BrokenBitmapShowsPlaceholderAndSaysSo) {
  const std::string rom = AddRom("broken.v64");
  struct Case {
    std::string path;
    bool isDirectory;
    const char* message;
  };
  // The last row puts a directory where the box art should be: the name exists but cannot be read
  // as a picture, which must be told like a damaged file.
  const Case cases[] = {
      {Ram("boxart/broken.bmp"), false, "Box art could not be read"},
      {Ram("screens/broken.bmp"), false, "Screenshot could not be read"},
      {Ram("boxart/broken.bmp"), true, "Box art could not be read"},
  };
  for (const Case& c : cases) {
    // First a good picture, so a stale one would show.
    WriteBitmap(c.path, Qt::blue);
    ShowRom(rom);
    // The good picture has to go first, since a directory cannot be created where a file of that
    // name stands.
    std::remove(c.path.c_str());
    if (c.isDirectory) {
      std::filesystem::create_directories(c.path);
    } else {
      WriteFile(c.path, "BM this is no bitmap");
    }
    statuses.clear();
    ShowRom(rom);
    // Both boxes must show placeholders: one because its file is broken, the other because it has
    // none.
    EXPECT_TRUE(ShowsPlaceholder(window->Pictures().boxart, window->Pictures().noArt));
    EXPECT_TRUE(ShowsPlaceholder(window->Pictures().screen, window->Pictures().testCard));
    // One message, for the broken picture. The other picture is simply absent, and that is not
    // worth a message.
    ASSERT_EQ(statuses.size(), 1) << c.path;
    EXPECT_TRUE(statuses[0].startsWith(c.message)) << statuses[0].toStdString();
    // Removes a file as well as a directory, so the next row starts without this broken picture.
    std::filesystem::remove_all(c.path);
  }
}

TEST_F(TromTest, CheatsAndPlainTextNoteAreLoaded) {
  const std::string rom = AddRom("c.v64");
  WriteFile(Ram("c.zcc"), "name=Infinite lives\r\ncode=80331234 0005\r\n");
  WriteFile(Ram("c.txt"), "a plain note\nsecond line");
  ShowRom(rom);
  // The file's last line end does not become an empty line in the box, and CR LF becomes a plain
  // line feed.
  EXPECT_EQ(window->Cheats().edit->toPlainText(), "name=Infinite lives\ncode=80331234 0005");
  EXPECT_EQ(window->Note().edit->toPlainText(), "a plain note\nsecond line");
  EXPECT_TRUE(statuses.isEmpty());
}

TEST_F(TromTest, SideFilesAreFoundWhateverTheCaseOfTheirNames) {
  const std::string rom = AddRom("Case.v64");
  // None of the names matches the base "Case" with its small extension exactly, so on a file
  // system that heeds case an exact lookup would miss them all.
  WriteFile(Ram("CASE.ZCC"), "name=upper\r\n");
  WriteFile(Ram("case.TXT"), "mixed note");
  WriteBitmap(Ram("boxart/CASE.BMP"), Qt::red);
  ShowRom(rom);
  EXPECT_EQ(window->Cheats().edit->toPlainText(), "name=upper");
  EXPECT_EQ(window->Note().edit->toPlainText(), "mixed note");
  EXPECT_FALSE(ShowsPlaceholder(window->Pictures().boxart, window->Pictures().noArt));
  // A save replaces the file that is there instead of adding a second one.
  window->Cheats().saveButton->click();
  // A save under the name built from the ROM would add a "Case.zcc" to this list. The capitals in
  // "CASE.ZCC" show that the existing file was written to and kept its name.
  EXPECT_EQ(cs::test::EntriesOf(places.ramDir),
            (std::vector<std::string>{"CASE.ZCC", "boxart", "case.TXT", "screens"}));
}

TEST_F(TromTest, RichTextNoteKeepsItsFormat) {
  const std::string rom = AddRom("r.v64");
  // The blank after a control word such as \b belongs to that word, so a single blank remains
  // between "plain" and "bold".
  WriteFile(Ram("r.txt"), "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 plain \\b bold\\b0\\par}");
  ShowRom(rom);
  EXPECT_EQ(window->Note().edit->toPlainText(), "plain bold");
  QTextCursor cursor(window->Note().edit->document());
  // "plain " takes 6 places, so the character before position 8 is the "o" of "bold".
  cursor.setPosition(8);
  EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
}

// A refill never leaves the last ROM's note or cheats under the new ROM's paths.
TEST_F(TromTest, SwitchingRomsClearsNoteAndCheats) {
  const std::string first = AddRom("first.v64");
  const std::string second = AddRom("second.v64");
  WriteFile(Ram("first.zcc"), "name=first\r\n");
  WriteFile(Ram("first.txt"), "first note");

  struct Case {
    const char* name;
    // Runs before the first ROM is shown and lays out what the second one will find.
    std::function<void()> prepareSecond;
    bool expectStatus;
  };
  const Case cases[] = {
      {"no side files", [] {}, false},
      {"note and cheats are directories",
       [this] {
         // A directory under the side file's name is there but cannot be read, so this fill takes
         // the failure path, which must empty the boxes too.
         temp.MakeDir("ram/second.txt/");
         temp.MakeDir("ram/second.zcc/");
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepareSecond();
    ShowRom(first);
    ASSERT_EQ(window->Note().edit->toPlainText(), "first note");
    // Unsaved typing must not travel to the second ROM, where a save would store it in the wrong
    // file.
    window->Note().edit->insertPlainText("typed, never saved ");
    statuses.clear();
    ShowRom(second);
    EXPECT_EQ(window->SideFiles().note, Ram("second.txt"));
    EXPECT_TRUE(window->Note().edit->toPlainText().isEmpty());
    EXPECT_TRUE(window->Cheats().edit->toPlainText().isEmpty());
    // If the undo history lived on, one undo could bring the first ROM's note back under the
    // second ROM's path.
    EXPECT_FALSE(window->Note().edit->document()->isUndoAvailable());
    if (c.expectStatus) {
      // Both failures are joined in one status text, so the later one does not replace the
      // earlier.
      ASSERT_EQ(statuses.size(), 1);
      EXPECT_TRUE(statuses[0].contains("Note could not be read")) << statuses[0].toStdString();
      EXPECT_TRUE(statuses[0].contains("Cheats could not be read")) << statuses[0].toStdString();
    } else {
      EXPECT_TRUE(statuses.isEmpty());
    }
    // Typing in the first ROM's note was discarded.
    ShowRom(first);
    // The typed words are gone as well: the switch neither saved them nor kept them for the way
    // back.
    EXPECT_EQ(window->Note().edit->toPlainText(), "first note");
  }
}

TEST_F(TromTest, TwoRomsOfOneBaseNameShareTheirSideFiles) {
  temp.MakeDir("roms/cat/");
  const std::string top = AddRom("x.v64");
  const std::string inCategory = AddRom("cat/x.rom");
  WriteFile(Ram("x.txt"), "shared note");
  ShowRom(top);
  // A copy and not a reference, so the next fill cannot change the values it is compared with.
  const SideFilePaths topPaths = window->SideFiles();
  ShowRom(inCategory);
  // Base names carry neither directory nor extension, so x.v64 and cat/x.rom both lead to x.txt,
  // and a change to the note of one shows at the other.
  EXPECT_EQ(window->SideFiles().note, topPaths.note);
  EXPECT_EQ(window->SideFiles().link, topPaths.link);
  EXPECT_EQ(window->Note().edit->toPlainText(), "shared note");
}

TEST_F(TromTest, UnreadableRecordLeavesTheWindowAsItWas) {
  const std::string good = AddRom("good.v64");
  const std::string other = AddRom("other.v64");
  WriteFile(Ram("good.txt"), "good note");
  ShowRom(good);
  // The ROM file itself is still there; it is the missing directory that makes the record
  // unreadable.
  std::filesystem::remove_all(places.ramDir);  // where the side files of every ROM lie
  currentPath = other;
  // The exception has to come before any path or box is changed. Had the paths moved on first, the
  // next save would put the note of good.v64 into other.txt.
  EXPECT_THROW(window->ShowRomDetails(), cs::FileSystemError);
  EXPECT_EQ(window->SideFiles().note, Ram("good.txt"));
  EXPECT_EQ(window->Note().edit->toPlainText(), "good note");
}

// A file too short for its header shows as its "Error !" row does, with its
// file name and its own side files.
TEST_F(TromTest, DamagedFileShowsAsErrorWithItsFileName) {
  const std::string shortRom = places.romDir + "short.v64";
  // Ten bytes are there to be read, so the file exists, unlike the missing ROM, whose record has
  // no file name.
  WriteFile(shortRom, std::string(10, '\x37'));
  WriteFile(Ram("short.txt"), "a note of its own");
  ShowRom(shortRom);
  // The three lines between the error text and the file name are empty. Because the name is known,
  // the base is "short" and the side files are found, where a missing ROM gets just ".txt".
  EXPECT_EQ(window->Info().Text(), "Error !\r\n\r\n\r\n\r\nshort.v64\r\n");
  EXPECT_EQ(window->SideFiles().note, Ram("short.txt"));
  EXPECT_EQ(window->Note().edit->toPlainText(), "a note of its own");
}

TEST_F(TromTest, PlacementSavedByTheCloseBoxAndRestoredWhenShown) {
  window->show();
  window->move(123, 77);
  // Lets the pending show and move events be handled before the position is saved.
  QCoreApplication::processEvents();
  EXPECT_TRUE(window->close());
  EXPECT_FALSE(window->isVisible());  // closing only hides it

  // The first window is still hidden and alive, so the second must take the position from where
  // the close stored it.
  auto other = MakeWindow();
  other->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(other->pos(), QPoint(123, 77));
  // Hiding (the detailsButton button) saves nothing.
  other->move(300, 200);
  // Hidden without close(), so the position 300, 200 is not stored.
  other->hide();
  auto third = MakeWindow();
  third->show();
  // The third window still opens where the first was closed; had hiding stored a position, it
  // would stand at 300, 200.
  EXPECT_EQ(third->pos(), QPoint(123, 77));
  third->hide();
}

}  // namespace
}  // namespace cs::gui::test
