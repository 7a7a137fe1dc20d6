// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "ui/pump_curve/pump_curve_drawing.h"

class QPagedPaintDevice;
class QPainter;
class QWidget;

namespace ormelage {

// The report a student hands in: a first A4 page with the titles, the student's name and class,
// the date, the exercise window's
// picture with its results, the table of results and the pump curve with the operating point.
struct ReportInputs {
  QString programTitle;
  QString exerciseTitle;        // empty without an exercise file
  QString studentName;          // who made the work; empty when nobody was named
  QString studentClass;         // their class, or empty
  QString verdict;              // with an exercise's target, whether the results reach it; else empty
  bool correctionUsed = false;  // the teacher's Correction changed the work at some time
  QDateTime when;
  std::string resultsTable;  // the results as Ctrl+C copies them: tab-separated rows
  PumpCurveDrawing curve;    // the plot at the curve window's size at 100 %, with the point marked
  // The work behind it, on the pages after the first, only when there are steps: the
  // exercise's statement, the numbered steps and the time spent.
  QString statement;
  QStringList steps;
  QString timeSpent;
  // The meter's readings (in a measuring exercise, instead of the flows), and the valves'
  // characteristic they are read with, its first line the rule; each on the pages after the
  // first when not empty.
  QStringList readings;
  QStringList characteristic;
};

// One thing on the page, in points (1/72 inch) from the page's top-left corner.
struct ReportItem {
  enum class Kind { Text, Frame, Picture, Curve };
  Kind kind;
  QRectF place;
  QString text;       // Text only
  double size = 10;   // Text: the font size in points
  bool bold = false;  // Text
  int alignment = 0;  // Text: Qt::Alignment flags
  int lines = 1;      // Text: at most this many lines, broken anywhere a word is too long, the last elided
};

// Where everything goes on a page of `page` points. The picture keeps the window's
// proportions (`pictureSize`) and the curve the plot's.
std::vector<ReportItem> ComposeReport(const ReportInputs& inputs, QSizeF page, QSizeF pictureSize);

// The pages after the first, as many as they need: the steps, then the meter's readings and
// the characteristic; none without any of them.
std::vector<std::vector<ReportItem>> ComposeStepsPages(const ReportInputs& inputs, QSizeF page);

// Plays the page on a painter whose device is the page: `picture` is the window's client
// area, drawn as it is shown (hidden parts stay hidden).
void PaintReport(QPainter& painter, const std::vector<ReportItem>& items, const ReportInputs& inputs, QWidget& picture);

// The pages on a printer or PDF writer already set to A4: begins the painter, plays the first
// page and those of the steps, and ends. Throws Error (French) if the device cannot be painted on.
void PrintReport(QPagedPaintDevice& device, const ReportInputs& inputs, QWidget& picture);

// The page as a PDF file, written whole or not at all: a failure leaves any file of that
// name untouched and throws Error saying why.
void ExportReport(const QString& file, const ReportInputs& inputs, QWidget& picture);

}  // namespace ormelage
