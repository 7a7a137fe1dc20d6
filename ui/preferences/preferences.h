// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "settings/student.h"

namespace ormelage {

// A user's own preferences (the zoom, the student last named), in a file of their own, apart from the
// teacher's lock: the lock's lookup never meets them. An earlier version kept the zoom in
// the user's settings file beside the access code; that file is still read for it until
// the preferences hold one, and never written again.
class Preferences {
 public:
  explicit Preferences(QString file, QString earlier = {}) : file_(std::move(file)), earlier_(std::move(earlier)) {}

  // ~/.config/ormelage/preferences.ini (under XDG_CONFIG_HOME), and the earlier file.
  static Preferences Default();

  // The remembered zoom in percent, or 0 when none is (or its file cannot be read).
  int Zoom() const;
  // Remembers the zoom, the file written whole; an empty text, or in French why not.
  QString SetZoom(int percent) const;

  // The student last named on this account (school accounts are often shared, so it is
  // only offered, never assumed), empty when none is or the file cannot be read.
  Student LastStudent() const;
  // Remembers the student, the file written whole; an empty text, or in French why not.
  QString SetLastStudent(const Student& student) const;

  const QString& file() const { return file_; }

  static constexpr const char* kZoomKey = "Affichage/Zoom";
  static constexpr const char* kStudentNameKey = "Eleve/Nom";
  static constexpr const char* kStudentGroupKey = "Eleve/Classe";

 private:
  QString file_;
  QString earlier_;
};

}  // namespace ormelage
