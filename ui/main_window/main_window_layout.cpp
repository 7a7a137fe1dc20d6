// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the exercise window, in their creation order, which is also their
// stacking order: a later control lies over an earlier one. Positions are pixels at 96 dpi
// in the client area (or in the group box that holds them).

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <array>

#include "ui/controls/bevel.h"
#include "ui/controls/fonts.h"
#include "ui/controls/form_label.h"
#include "ui/controls/speed_button.h"
#include "ui/controls/up_down.h"
#include "ui/main_window/control_ranges.h"
#include "ui/main_window/exercise_palette.h"
#include "ui/main_window/label_names.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/network_picture.h"

namespace ormelage {
namespace {

using namespace controls;
using L = FormLabel;
// Each option set ORs FormLabel flags into a plain int, which AddLabel casts back to
// FormLabel::Options. Results, the valve openings included, are transparent over the picture and
// sized to their text.
constexpr int kResultLabel = L::AutoWidth | L::Centred | L::Middle | L::Transparent;
// Shared by the desired flows and the room temperatures: transparent and sized to their text, but
// not centred, so the text starts at the left of the given place.
constexpr int kDesiredFlowLabel = L::AutoWidth | L::Transparent;
// Without AutoWidth, a circuit's setting keeps the 20-pixel width it is given and centres its text
// in it.
constexpr int kSettingLabel = L::Centred | L::Middle | L::Transparent;
// Labels inside a group box take neither Transparent nor Centred; they only size to their text.
constexpr int kOnGroupBox = L::AutoWidth;

QFont BookAntiqua12() { return PixelFont(QStringLiteral("Book Antiqua"), 12); }
QFont BookAntiqua13Bold() { return PixelFont(QStringLiteral("Book Antiqua"), 13, true); }

// The box fills its background, and as a later control it lies over whatever was made before it at
// that place.
QGroupBox* AddGroupBox(QWidget* parent, const char* name, QRect place, const QString& title) {
  auto* box = new QGroupBox(title, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(place);
  box->setAutoFillBackground(true);
  return box;
}

// Fixed text gets its own palette with the exercise background as Window colour, painted opaquely
// over the bevel it sits on.
QLabel* AddStaticText(QWidget* parent, const char* name, QRect place, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(place);
  label->setFont(BookAntiqua12());
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, kExerciseBackground);
  label->setPalette(palette);
  return label;
}

}  // namespace

// Every label made here is entered in labels_ under its name, which is how the seam finds it
// later. A second label with the same name is still created, but emplace keeps the first one in
// the map.
FormLabel* TForm1::AddLabel(QWidget* parent, std::string_view name, QRect place, const QString& text, const QFont& font,
                            int options) {
  auto* label = new FormLabel(text, FormLabel::Options(options), parent);
  // A string_view need not end in a null character, so its length is passed explicitly.
  label->setObjectName(QString::fromLatin1(name.data(), qsizetype(name.size())));
  label->setGeometry(place);
  label->setFont(font);
  labels_.emplace(std::string(name), label);
  return label;
}

// The position is set last, after the range and the increment it is meant to lie within.
UpDown* TForm1::AddUpDown(QWidget* parent, const char* name, QRect place, int minimum, int maximum, int increment,
                          int position) {
  auto* spinner = new UpDown(parent);
  spinner->setObjectName(QString::fromLatin1(name));
  spinner->setGeometry(place);
  spinner->setRange(minimum, maximum);
  spinner->setIncrement(increment);
  spinner->setPosition(position);
  return spinner;
}

void TForm1::BuildControls(QWidget* client) {
  const QFont b12 = BookAntiqua12();
  const QFont b13 = BookAntiqua13Bold();

  auto* bevel1 = new Bevel(client);
  bevel1->setObjectName(QStringLiteral("Bevel1"));
  bevel1->setGeometry(11, 8, 528, 24);
  auto* cadre = new Bevel(client);
  cadre->setObjectName(QStringLiteral("Cadre_pourcentage"));
  cadre->setGeometry(11, 42, 528, 24);
  cadrePourcentage_ = cadre;

  // Percentages 5 to 2 are made before the picture Image1, so it lies over them by the stacking
  // order; percentage 1 is made after it. Slot 0 of pourcent_ stays unused.
  pourcent_[5] = AddLabel(client, labels::kPercentage[5], {491, 46, 21, 15}, "100", b12, kResultLabel);
  pourcent_[4] = AddLabel(client, labels::kPercentage[4], {409, 46, 21, 15}, "100", b12, kResultLabel);
  pourcent_[3] = AddLabel(client, labels::kPercentage[3], {326, 46, 21, 15}, "100", b12, kResultLabel);
  pourcent_[2] = AddLabel(client, labels::kPercentage[2], {242, 46, 21, 15}, "100", b12, kResultLabel);

  auto* picture = new NetworkPicture(client);
  picture->setObjectName(QStringLiteral("Image1"));

  AddLabel(client, labels::kCircuitFlow[1], {160, 12, 21, 15}, "100", b12, kResultLabel);
  AddLabel(client, labels::kCircuitFlow[2], {242, 12, 21, 15}, "100", b12, kResultLabel);
  AddLabel(client, labels::kCircuitFlow[3], {326, 12, 21, 15}, "100", b12, kResultLabel);
  AddLabel(client, labels::kCircuitFlow[4], {409, 12, 21, 15}, "100", b12, kResultLabel);
  AddLabel(client, labels::kCircuitFlow[5], {491, 12, 21, 15}, "100", b12, kResultLabel);
  AddLabel(client, labels::kTotalFlow, {21, 204, 21, 15}, "100", b12, kResultLabel);

  // Sized by their initialisers, then checked against the counts: a table that misses a
  // valve or a circuit does not compile.
  const auto openingPlaces =
      std::to_array<QPoint>({{101, 242}, {162, 178}, {244, 178}, {330, 177}, {410, 177}, {492, 178}});
  static_assert(openingPlaces.size() == kValveCount);
  for (int k = 0; k < kValveCount; ++k) {
    // Index k is the valve number: valve 0's opening at (101, 242) sits just right of spinner
    // vanne0 at (82, 239).
    posvanne_[k] =
        AddLabel(client, labels::kValveOpening[k], QRect(openingPlaces[k], QSize(24, 15)), "4,00", b12, kResultLabel);
  }

  pourcent_[1] = AddLabel(client, labels::kPercentage[1], {160, 46, 21, 15}, "100", b12, kResultLabel);

  // The empty point in slot 0 keeps each place at its circuit's index, so k runs 1..5 like the
  // arrays it fills.
  const auto desiredFlowPlaces =
      std::to_array<QPoint>({{}, {159, 122}, {241, 125}, {325, 123}, {408, 122}, {490, 121}});
  static_assert(desiredFlowPlaces.size() == kCircuitCount + 1);
  for (int k = 1; k <= kCircuitCount; ++k) {
    FormLabel* label = AddLabel(client, labels::kDesiredFlow[k], QRect(desiredFlowPlaces[k], QSize(21, 16)), "100", b13,
                                kDesiredFlowLabel);
    label->setTextColor(Qt::white);
    label->setEnabled(false);
    debitVoulu_[k] = label;
  }

  // Each setting begins where its hidden spinner ends: circuit 3's spinner is at x 313 and 14
  // pixels wide, and its label begins at x 327.
  constexpr auto settingX = std::to_array({0, 162, 248, 327, 407, 492});
  static_assert(settingX.size() == kCircuitCount + 1);
  for (int k = 1; k <= kCircuitCount; ++k) {
    FormLabel* label =
        AddLabel(client, labels::kCircuitSetting[k], {settingX[k], 154, 20, 16}, "1", b12, kSettingLabel);
    // Hidden from the start, like the resistance spinners made below.
    label->setVisible(false);
    eResistance_[k] = label;
  }

  const auto temperaturePlaces = std::to_array<QPoint>({{}, {159, 89}, {241, 91}, {325, 90}, {408, 89}, {490, 88}});
  static_assert(temperaturePlaces.size() == kCircuitCount + 1);
  for (int k = 1; k <= kCircuitCount; ++k) {
    FormLabel* label = AddLabel(client, labels::kRoomTemperature[k], QRect(temperaturePlaces[k], QSize(26, 16)),
                                QStringLiteral("20°c"), b13, kDesiredFlowLabel);
    label->setTextColor(QColor(255, 166, 166));
    label->setFocusPolicy(Qt::TabFocus);  // opens the desired-flow entry from the keyboard too
    eTi_[k] = label;
  }

  // The valve spinners are made in the order 2, 3, 4, 1, 5, 0, which is their stacking order. Each
  // runs from closed to fully open and starts fully open.
  vanne_[2] =
      AddUpDown(client, "vanne2", {228, 178, 14, 20}, kValveClosed, kValveFullyOpen, kValveStep, kValveFullyOpen);
  vanne_[3] =
      AddUpDown(client, "vanne3", {310, 178, 14, 20}, kValveClosed, kValveFullyOpen, kValveStep, kValveFullyOpen);
  vanne_[4] =
      AddUpDown(client, "vanne4", {394, 178, 14, 20}, kValveClosed, kValveFullyOpen, kValveStep, kValveFullyOpen);
  vanne_[1] =
      AddUpDown(client, "vanne1", {146, 180, 14, 20}, kValveClosed, kValveFullyOpen, kValveStep, kValveFullyOpen);
  vanne_[5] =
      AddUpDown(client, "vanne5", {476, 179, 14, 20}, kValveClosed, kValveFullyOpen, kValveStep, kValveFullyOpen);
  vanne_[0] =
      AddUpDown(client, "vanne0", {82, 239, 14, 20}, kValveClosed, kValveFullyOpen, kValveStep, kValveFullyOpen);

  AddStaticText(client, "StaticText1", {17, 10, 57, 19}, QStringLiteral("Débit réel"));
  pourcentage_ = AddStaticText(client, "Pourcentage", {14, 44, 81, 19}, QStringLiteral("Pourcentages"));

  const int resistanceX[6] = {0, 148, 234, 313, 393, 479};
  for (int k = 1; k <= kCircuitCount; ++k) {
    // The byte array lives to the end of the loop body, so the pointer from constData stays valid
    // for the whole AddUpDown call, which copies it into the object name.
    const QByteArray name = "Resistance" + QByteArray::number(k);
    resistance_[k] = AddUpDown(client, name.constData(), {resistanceX[k], 152, 14, 20}, kResistanceMinimum,
                               kResistanceMaximum, kResistanceStep, kResistanceAtStart);
    resistance_[k]->setVisible(false);
  }

  BuildPumpControls(client);
}

void TForm1::BuildPumpControls(QWidget* client) {
  caractpompe_ = AddGroupBox(client, "Caractpompe", {10, 267, 530, 52}, QStringLiteral(" Pompe (Hm en kPa)"));
  // Slot 0 is left empty so n is the number in the RadioButton name; radioButton_ has the same
  // five slots.
  const char* speeds[5] = {nullptr, "Vitesse 1", "Vitesse 2", "Vitesse 3", "Variable"};
  const QRect speedPlaces[5] = {{}, {4, 19, 70, 17}, {87, 19, 70, 17}, {170, 19, 70, 17}, {253, 19, 57, 17}};
  for (int n = 1; n <= 4; ++n) {
    auto* button = new SpeedButton(QString::fromLatin1(speeds[n]), caractpompe_);
    button->setObjectName(QStringLiteral("RadioButton%1").arg(n));
    button->setGeometry(speedPlaces[n]);
    radioButton_[n] = button;
  }
  // "Variable" is the selected speed at start, so speed 4 is what a snapshot first finds checked.
  radioButton_[4]->setChecked(true);
  // Coordinates are within the group box: the pump-head spinner at x 314 follows "Variable", which
  // ends at 253 + 57 = 310.
  hpompe_ = AddUpDown(caractpompe_, "Hpompe", {314, 18, 16, 18}, kPumpHeadMinimum, kPumpHeadMaximum, kPumpHeadStep,
                      kPumpHeadAtStart);

  auto* groupBox2 = AddGroupBox(caractpompe_, "GroupBox2", {445, 10, 71, 34}, QStringLiteral("Hm débit nul"));
  // font() is the window's own MS Sans Serif 11, which the constructor sets before it builds the
  // controls.
  AddLabel(groupBox2, labels::kShutoffHead, {26, 14, 18, 13}, "100", font(), kOnGroupBox);
  auto* groupBox3 = AddGroupBox(caractpompe_, "GroupBox3", {362, 10, 71, 34}, QStringLiteral("Hm réelle"));
  // Their titles are nearly as wide as the boxes: centred, they leave both corners drawn.
  groupBox2->setAlignment(Qt::AlignHCenter);
  groupBox3->setAlignment(Qt::AlignHCenter);
  AddLabel(groupBox3, labels::kPumpHead, {26, 15, 18, 13}, "100", font(), kOnGroupBox);

  // The power box belongs to the client area rather than to Caractpompe, at the top left over the
  // picture.
  ePuissancePompe_ = AddGroupBox(client, "E_puissance_pompe", {15, 80, 103, 42}, QStringLiteral("Puissance pompe"));
  AddLabel(ePuissancePompe_, labels::kPumpPower, {35, 18, 35, 15}, "100 W", BookAntiqua12(), kOnGroupBox | L::Centred);
}

}  // namespace ormelage
