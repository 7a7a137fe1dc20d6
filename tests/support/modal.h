// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace ormelage::testing {

// Answers the next modal window (of class T) as soon as it is shown, from inside its own
// event loop, the way a user would.
template <typename T = QWidget>
void WhenModal(std::function<void(T*)> answer) {
  auto* poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [poll, answer = std::move(answer)] {
    T* modal = qobject_cast<T*>(QApplication::activeModalWidget());
    if (modal == nullptr || !modal->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    answer(modal);
  });
  poll->start();
}

// What an error box showed, answered with its one button.
struct ErrorBoxSeen {
  bool shown = false;
  QString title;
  QString text;
  Qt::TextFormat format = Qt::AutoText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
};

inline void AnswerErrorBox(ErrorBoxSeen& seen) {
  WhenModal<QMessageBox>([&seen](QMessageBox* box) {
    seen.shown = true;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.format = box->textFormat();
    seen.icon = box->icon();
    for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
    box->buttons().first()->click();
  });
}

// Answers any error box shown while it lives, for steps that must show none: unlike
// AnswerErrorBox, it leaves no answer waiting for a later test when none was shown.
class ErrorBoxWatch {
 public:
  ErrorBoxWatch() {
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      seen.shown = true;
      seen.text = box->text();
      box->buttons().first()->click();
    });
    poll_.start();
  }
  ErrorBoxSeen seen;

 private:
  QTimer poll_;
};

// The ways the input box ("Boite de saisie") can be closed: its buttons, Enter or Escape in
// its field, and its close box.
enum class BoxClosing { Ok, Enter, Cancel, Escape, CloseBox };

inline void CloseInputBox(QWidget* box, QWidget* field, BoxClosing how) {
  switch (how) {
    case BoxClosing::Ok:
      box->findChild<QPushButton*>("OKButton")->click();
      break;
    case BoxClosing::Enter:
      QTest::keyClick(field, Qt::Key_Return);
      break;
    case BoxClosing::Cancel:
      box->findChild<QPushButton*>("CancelButton")->click();
      break;
    case BoxClosing::Escape:
      QTest::keyClick(field, Qt::Key_Escape);
      break;
    case BoxClosing::CloseBox:
      box->close();
      break;
  }
}

}  // namespace ormelage::testing
