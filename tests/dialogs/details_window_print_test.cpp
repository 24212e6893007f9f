// Printing the note: job title, pages, and the failures that keep "Note printed." away.
#include <QPrinter>
#include <QTextEdit>
#include <QToolButton>

#include "dialogs/note_printing.h"
#include "tests/dialogs/details_window_fixture.h"

namespace cs::gui::test {
namespace {

using cs::test::Exists;
using cs::test::ReadFile;

// A PDF text string as Qt writes it: UTF-16 big-endian after a byte order mark.
std::string Utf16BigEndian(const QString& text) {
  std::string bytes;
  for (QChar c : text) {
    // High byte first: 'P' becomes 00 50 and the halfwidth katakana U+FF8C becomes FF 8C. No byte
    // order mark is put in front, so the result can be searched for inside a longer string.
    bytes += char(c.unicode() >> 8);
    bytes += char(c.unicode() & 0xff);
  }
  return bytes;
}

// Counts the page objects by their type entry. "/Type /Page" is also the beginning of "/Type
// /Pages", the node that groups pages, so a match counts when the 12 characters from it are not
// that longer text.
int PageCount(const std::string& pdf) {
  int pages = 0;
  for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1)) {
    if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
  }
  return pages;
}

class TromPrintTest : public TromTest {
 protected:
  TromPrintTest() {
    // The lambda reads pdfPath at the time of each print, so the fixture must outlive any
    // printing.
    window->SetPrinterFactory([this] { return PdfPrinter(QString::fromStdString(pdfPath)); });
  }
  std::string pdfPath = temp / "note.pdf";
};

TEST_F(TromPrintTest, JobTitleIsTheRomNameAlone) {
  struct Case {
    bool errorRecord;
    const char* headerName;
    char country;
    QString title;
  };
  const Case cases[] = {{false, "PRINT ME", 'E', QStringLiteral("PRINT ME")},
                        {true, "", 'E', QStringLiteral("Error !")},
                        {false, "\xCC\xDE\xDB\xAF\xB8", 'J', QStringLiteral("ﾌﾞﾛｯｸ")},  // Shift-JIS in the header
                        {false, "CAF\xC9", 'F', QStringLiteral("CAFÉ")}};               // Windows-1252
  for (const Case& c : cases) {
    // gone.v64 is never written, so this row gets an error record and its title is the record's
    // "Error !".
    ShowRom(c.errorRecord ? places.romDir + "gone.v64" : AddRom("p.v64", c.headerName, c.country));
    window->Note().edit->setPlainText("A note to print.");
    statuses.clear();
    window->Note().printButton->click();
    ASSERT_TRUE(Exists(pdfPath));
    const std::string pdf = ReadFile(pdfPath);
    const std::size_t title = pdf.find("/Title");
    ASSERT_NE(title, std::string::npos);
    // The search for the closing bracket starts 8 characters on, the length of "/Title (". None of
    // the titles contains the byte of a closing bracket, which would cut the text short.
    const std::string titleText = pdf.substr(title, pdf.find(')', title + 8) - title);
    EXPECT_NE(titleText.find(Utf16BigEndian(c.title)), std::string::npos) << c.title.toStdString();
    // The country names must not appear beside the ROM name in the title.
    for (const char* country : {"USA", "JAP", "FRA"})
      EXPECT_EQ(titleText.find(Utf16BigEndian(country)), std::string::npos);
    EXPECT_EQ(PageCount(pdf), 1);
    EXPECT_EQ(statuses, QStringList{"Note printed."});
    EXPECT_TRUE(errors.isEmpty());
    // Without this, the next row's Exists check could pass on the file of this row.
    std::remove(pdfPath.c_str());
  }
}

TEST_F(TromPrintTest, LongNoteGoesOnAsManyPagesAsItNeeds) {
  ShowRom(AddRom("long.v64"));
  QStringList lines;
  for (int i = 0; i < 400; ++i) lines << QString("line %1").arg(i);
  window->Note().edit->setPlainText(lines.join('\n'));
  window->Note().printButton->click();
  // 12 px lines on an A4 or Letter page: several pages, but not one per line.
  const int pages = PageCount(ReadFile(pdfPath));
  EXPECT_GE(pages, 4);
  EXPECT_LE(pages, 12);
  // Laying the note out for paper must leave the text in the box as it was.
  EXPECT_EQ(window->Note().edit->toPlainText(), lines.join('\n'));
}

TEST_F(TromPrintTest, NoPrinterOrFailedJobIsAnErrorNotASuccess) {
  ShowRom(AddRom("np.v64"));
  struct Case {
    const char* name;
    PrinterFactory factory;
  };
  // The first factory yields no printer at all; the second yields one whose output file lies in a
  // directory that does not exist, so the job itself fails.
  const Case cases[] = {
      {"no printer installed", [] { return std::unique_ptr<QPrinter>(); }},
      {"unwritable output", [this] { return PdfPrinter(QString::fromStdString(temp / "no such dir/x.pdf")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    statuses.clear();
    errors.clear();
    window->SetPrinterFactory(c.factory);
    window->Note().printButton->click();
    // One failure gives one error, not one per page or step, and no success text beside it.
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(statuses.isEmpty());
  }
  // The loop counts errors without reading them, so the exact wording for a missing printer is
  // checked here.
  window->SetPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
  errors.clear();
  window->Note().printButton->click();
  EXPECT_EQ(errors, QStringList{"No printer installed."});
}

}  // namespace
}  // namespace cs::gui::test
