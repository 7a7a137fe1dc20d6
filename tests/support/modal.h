// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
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
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
};

inline void AnswerErrorBox(ErrorBoxSeen& seen) {
  WhenModal<QMessageBox>([&seen](QMessageBox* box) {
    seen.shown = true;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
    box->buttons().first()->click();
  });
}

}  // namespace ormelage::testing
