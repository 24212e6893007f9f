/*
 * Creates printers and prints a text document page by page. PrintDocument lays out a clone in
 * layout units, then paints one page-high slice after another through a painter scaled up to the
 * printer's resolution.
 */
#include "dialogs/note_printing.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTextDocument>

namespace cs::gui {

namespace {
// The resolution a document without its own paint device is laid out in
// (the screen's), so that its pixel-sized fonts keep their size on paper.
qreal LayoutDpi(const QTextDocument& document) {
  if (const QPaintDevice* device = document.documentLayout()->paintDevice()) return device->logicalDpiY();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) return qRound(screen->logicalDotsPerInchY());
  return 96;
}
}  // namespace

std::unique_ptr<QPrinter> DefaultPrinter() {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return nullptr;
  return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

std::unique_ptr<QPrinter> PdfPrinter(const QString& path) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(path);
  return printer;
}

std::optional<QString> PrintDocument(const QTextDocument& document, QPrinter& printer, const QString& title) {
  printer.setDocName(title);
  printer.setFullPage(false);

  std::unique_ptr<QTextDocument> copy(document.clone());
  // Printer pixels per layout unit: 1200 dpi over a 96 dpi layout gives 12.5, so a printable width
  // of 9600 pixels becomes a page 768 units wide.
  const qreal scale = printer.logicalDpiY() / LayoutDpi(*copy);
  const QRectF printable = printer.pageLayout().paintRectPixels(printer.resolution());
  const QSizeF page(printable.width() / scale, printable.height() / scale);
  copy->setDocumentMargin(0);
  copy->setPageSize(page);

  QPainter painter;
  if (!painter.begin(&printer)) return QStringLiteral("The printer could not be started.");
  const int pages = copy->pageCount();
  for (int i = 0; i < pages; ++i) {
    // The printer starts on its first page, so three pages need two calls.
    if (i > 0 && !printer.newPage()) return QStringLiteral("The printer did not take a new page.");
    painter.save();
    painter.scale(scale, scale);
    // Moves slice i to the top of the paper: with pages 1000 units high, the third slice spans
    // 2000 to 3000 and is shifted up by 2000.
    painter.translate(0, -i * page.height());
    copy->drawContents(&painter, QRectF(0, i * page.height(), page.width(), page.height()));
    painter.restore();
  }
  // Ending the painter completes the job, so a late failure shows up here.
  if (!painter.end() || printer.printerState() == QPrinter::Error)
    return QStringLiteral("The note could not be printed.");
  return std::nullopt;
}

}  // namespace cs::gui
