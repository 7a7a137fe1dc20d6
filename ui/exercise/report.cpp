// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/exercise/report.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>

#include "files/checked_file.h"
#include "model/errors.h"
#include "model/floating_point.h"
#include "ui/pump_curve/pump_curve_window.h"

namespace ormelage {
namespace {

constexpr double kMargin = 40;       // points around the page's content
constexpr double kRowHeight = 14;    // a row of the table
constexpr double kTableText = 8;     // its text size
constexpr double kLineWidth = 0.75;  // the curve's lines, in points
constexpr double kPictureWidth = 440;
constexpr double kTitleLine = 16;  // a line of the exercise's title
const QString kFontFamily = QStringLiteral("DejaVu Sans");

std::vector<QStringList> Rows(const std::string& table) {
  std::vector<QStringList> rows;
  for (const QString& line : QString::fromStdString(table).split(u'\n', Qt::SkipEmptyParts)) {
    rows.push_back(line.split(u'\t'));
  }
  return rows;
}

// Up to `lines` lines of `text` from the top of `place`, broken between words or, for a word
// wider than the line, anywhere; what does not fit ends the last line with "…".
void DrawLines(QPainter& painter, const QRectF& place, const QString& text, int lines) {
  const QFontMetricsF metrics(painter.font(), painter.device());
  QTextLayout layout(text, painter.font(), painter.device());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  double y = 0;
  for (int n = 0; n < lines; ++n) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(place.width());
    line.setPosition(QPointF(0, y));
    const bool last = n == lines - 1;
    if (last && line.textStart() + line.textLength() < text.size()) {
      const QString rest = metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, place.width());
      painter.drawText(QPointF(place.left(), place.top() + y + metrics.ascent()), rest);
      break;
    }
    painter.drawText(QPointF(place.left(), place.top() + y + metrics.ascent()),
                     text.mid(line.textStart(), line.textLength()));
    y += metrics.lineSpacing();
  }
  layout.endLayout();
}

}  // namespace

std::vector<ReportItem> ComposeReport(const ReportInputs& inputs, QSizeF page, QSizeF pictureSize) {
  using Kind = ReportItem::Kind;
  std::vector<ReportItem> items;
  const double width = page.width() - 2 * kMargin;
  double y = kMargin;
  const auto text = [&](const QString& words, double size, bool bold, double height, int lines = 1) {
    const int align = lines > 1 ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter;
    items.push_back({Kind::Text, QRectF(kMargin, y, width, height), words, size, bold, align, lines});
    y += height;
  };
  text(inputs.programTitle, 16, true, 24);
  // Two lines at most, whatever its length, so that it never runs into the date.
  if (!inputs.exerciseTitle.isEmpty()) text(inputs.exerciseTitle, 13, true, 2 * kTitleLine + 4, 2);
  if (!inputs.studentName.isEmpty()) {
    text(inputs.studentClass.isEmpty()
             ? QStringLiteral("Élève : %1").arg(inputs.studentName)
             : QStringLiteral("Élève : %1 — Classe : %2").arg(inputs.studentName, inputs.studentClass),
         11, false, 18);
  }
  if (inputs.correctionUsed) text(QStringLiteral("Correction utilisée"), 11, true, 18);
  if (!inputs.verdict.isEmpty()) text(inputs.verdict, 9, false, 3 * 11 + 2, 3);
  const QLocale french(QLocale::French, QLocale::France);
  text(QStringLiteral("Compte rendu du %1").arg(french.toString(inputs.when, QStringLiteral("d MMMM yyyy 'à' HH:mm"))),
       10, false, 18);
  y += 6;

  if (!pictureSize.isEmpty()) {
    const double height = kPictureWidth * pictureSize.height() / pictureSize.width();
    items.push_back({Kind::Picture, QRectF(kMargin + (width - kPictureWidth) / 2, y, kPictureWidth, height), {}});
    y += height + 10;
  }

  // The circuits' rows have six columns, the pump's and the main valve's two.
  const std::vector<double> circuitColumns{0.10, 0.18, 0.18, 0.18, 0.18, 0.18};
  const std::vector<double> pairColumns{0.40, 0.18};
  const std::vector<QStringList> rows = Rows(inputs.resultsTable);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const QStringList& row = rows[r];
    const bool heading = r == 0;
    const std::vector<double>& columns = row.size() == 6 ? circuitColumns : pairColumns;
    double x = kMargin;
    for (int c = 0; c < row.size() && c < static_cast<int>(columns.size()); ++c) {
      const QRectF cell(x, y, columns[c] * width, kRowHeight);
      items.push_back({Kind::Frame, cell, {}});
      const int align = (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
      items.push_back({Kind::Text, cell.adjusted(3, 0, -3, 0), row[c], kTableText, heading, align});
      x += cell.width();
    }
    y += kRowHeight;
  }
  y += 10;

  // The plot, as large as the rest of the page allows, in its window's proportions.
  const QSizeF plot = TForm2::kClientSize;
  const double room = page.height() - kMargin - y;
  if (room > 0) {
    const QSizeF size = plot.scaled(width, room, Qt::KeepAspectRatio);
    items.push_back({Kind::Curve, QRectF(QPointF(kMargin + (width - size.width()) / 2, y), size), {}});
  }
  return items;
}

std::vector<std::vector<ReportItem>> ComposeStepsPages(const ReportInputs& inputs, QSizeF page) {
  using Kind = ReportItem::Kind;
  std::vector<std::vector<ReportItem>> pages;
  if (inputs.steps.isEmpty() && inputs.readings.isEmpty() && inputs.characteristic.isEmpty()) return pages;
  const double width = page.width() - 2 * kMargin;
  const double bottom = page.height() - kMargin;
  constexpr double kStepSize = 9;
  constexpr double kStepHeight = 2 * 11 + 2;  // two lines at most
  double y = 0;
  const auto text = [&](const QString& words, double size, bool bold, double height, int lines = 1) {
    const int align = lines > 1 ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter;
    pages.back().push_back({Kind::Text, QRectF(kMargin, y, width, height), words, size, bold, align, lines});
    y += height;
  };
  const auto newPage = [&](const QString& heading) {
    pages.emplace_back();
    y = kMargin;
    text(heading, 14, true, 22);
    y += 4;
  };
  newPage(QStringLiteral("Démarche"));
  if (!inputs.statement.isEmpty()) {
    text(QStringLiteral("Énoncé"), 11, true, 16);
    // A paragraph a line of the file, each given the lines its length asks for (about a
    // hundred characters a line at this size), fifteen lines in all at most.
    constexpr int kStatementLines = 15;
    constexpr int kCharactersPerLine = 100;
    int left = kStatementLines;
    for (const QString& paragraph : inputs.statement.split(u'\n')) {
      if (left == 0) break;
      const int lines =
          std::clamp(static_cast<int>((paragraph.size() + kCharactersPerLine - 1) / kCharactersPerLine), 1, left);
      text(paragraph, 9, false, lines * 11 + 1, lines);
      left -= lines;
    }
    y += 6;
  }
  text(QStringLiteral("Temps passé : %1 ; %2 étape%3")
           .arg(inputs.timeSpent)
           .arg(inputs.steps.size())
           .arg(inputs.steps.size() > 1 ? QStringLiteral("s") : QString()),
       10, false, 16);
  if (!inputs.steps.isEmpty()) {
    text(QStringLiteral("Étapes"), 11, true, 16);
    for (const QString& step : inputs.steps) {
      if (y + kStepHeight > bottom) newPage(QStringLiteral("Démarche (suite)"));
      text(step, kStepSize, false, kStepHeight, 2);
    }
  }
  // One line each, under a heading kept with its first line.
  constexpr double kLineHeight = 12;
  const auto section = [&](const QString& heading, const QStringList& lines) {
    if (lines.isEmpty()) return;
    y += 6;
    if (y + 16 + kLineHeight > bottom) newPage(QStringLiteral("Démarche (suite)"));
    text(heading, 11, true, 16);
    for (const QString& line : lines) {
      if (y + kLineHeight > bottom) newPage(QStringLiteral("Démarche (suite)"));
      text(line, kStepSize, false, kLineHeight);
    }
  };
  section(QStringLiteral("Mesures au débitmètre"), inputs.readings);
  section(QStringLiteral("Caractéristique des vannes (ouverture en tours : Kv)"), inputs.characteristic);
  return pages;
}

void PaintReport(QPainter& painter, const std::vector<ReportItem>& items, const ReportInputs& inputs,
                 QWidget& picture) {
  // Points to the device's pixels: fonts are sized in the painter's units, so that they
  // scale with it whatever the device's resolution.
  const double pixelsPerPoint = painter.device()->logicalDpiY() / 72.0;
  const auto onDevice = [pixelsPerPoint](const QRectF& points) {
    return QRectF(points.topLeft() * pixelsPerPoint, points.size() * pixelsPerPoint);
  };
  for (const ReportItem& item : items) {
    painter.save();
    switch (item.kind) {
      case ReportItem::Kind::Text: {
        QFont font(kFontFamily);
        font.setPixelSize(qRound(item.size * pixelsPerPoint));
        font.setBold(item.bold);
        painter.setFont(font);
        painter.setPen(Qt::black);
        if (item.lines > 1) {
          DrawLines(painter, onDevice(item.place), item.text, item.lines);
        } else {
          painter.drawText(onDevice(item.place), item.alignment, item.text);
        }
        break;
      }
      case ReportItem::Kind::Frame: {
        painter.setPen(QPen(Qt::black, kLineWidth * pixelsPerPoint / 2));
        painter.drawRect(onDevice(item.place));
        break;
      }
      case ReportItem::Kind::Picture: {
        painter.translate(item.place.topLeft() * pixelsPerPoint);
        painter.scale(item.place.width() * pixelsPerPoint / picture.width(),
                      item.place.height() * pixelsPerPoint / picture.height());
        picture.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
        break;
      }
      case ReportItem::Kind::Curve: {
        const QSizeF plot = TForm2::kClientSize;
        painter.translate(item.place.topLeft() * pixelsPerPoint);
        painter.scale(item.place.width() * pixelsPerPoint / plot.width(),
                      item.place.height() * pixelsPerPoint / plot.height());
        painter.setClipRect(QRectF(QPointF(), plot));
        // The plot's texts keep their size in its pixels: 8 points on a 96-dpi screen.
        PaintPumpCurve(painter, inputs.curve, kLineWidth * pixelsPerPoint, 8 * 96 / 72.0);
        break;
      }
    }
    painter.restore();
  }
}

void PrintReport(QPagedPaintDevice& device, const ReportInputs& inputs, QWidget& picture) {
  // The toolkit's own arithmetic (layout, fonts) must not leave faults for the next command.
  PreservedFloatingPointFlags kept;
  QPainter painter;
  if (!painter.begin(&device)) throw Error("Le compte rendu ne peut pas être imprimé sur ce périphérique");
  // The painter starts at the printable area's corner; the page is laid out from the sheet's.
  const QPageLayout layout = device.pageLayout();
  const double pixelsPerPoint = device.logicalDpiY() / 72.0;
  painter.translate(-(layout.paintRectPoints().topLeft() - layout.fullRectPoints().topLeft()) * pixelsPerPoint);
  const QSizeF page = layout.fullRectPoints().size();
  PaintReport(painter, ComposeReport(inputs, page, picture.size()), inputs, picture);
  for (const std::vector<ReportItem>& steps : ComposeStepsPages(inputs, page)) {
    if (!device.newPage()) throw Error("Le compte rendu ne peut pas être imprimé sur ce périphérique");
    PaintReport(painter, steps, inputs, picture);
  }
  painter.end();
}

void ExportReport(const QString& file, const ReportInputs& inputs, QWidget& picture) {
  // Made whole in memory, then written through the checked writer: QPdfWriter reports no
  // failed write, and a full disk must leave an old report whole.
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&pdf);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(inputs.exerciseTitle.isEmpty()
                        ? inputs.programTitle
                        : inputs.programTitle + QStringLiteral(" — ") + inputs.exerciseTitle);
    writer.setCreator(inputs.programTitle);
    PrintReport(writer, inputs, picture);
  }
  const QByteArray& content = pdf.data();
  if (const int failure = WriteFileAtomically(QFile::encodeName(file).toStdString(),
                                              std::string_view(content.constData(), content.size()));
      failure != 0) {
    throw Error(QStringLiteral("Le compte rendu ne peut pas être écrit dans %1 : %2 ; aucun fichier n'a été changé")
                    .arg(file, QString::fromStdString(FileFailureReason(failure)))
                    .toStdString());
  }
}

}  // namespace ormelage
