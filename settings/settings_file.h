// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <QList>
#include <QString>
#include <QVariant>
#include <cstddef>
#include <optional>
#include <utility>

namespace ormelage {

// The largest settings file read or written: one holds a few lines.
inline constexpr std::size_t kSettingsFileLimit = 64 * 1024;

// Sets one key of an INI settings file and keeps the others, writing the file whole through
// the checked writer: a full disk or a file that cannot be read leaves the old one as it was.
// QSettings itself writes in place and reports no failed flush. The file gets `mode` when
// given (see WriteFileAtomically). Returns an empty text, or in French why nothing was written.
QString WriteSetting(const QString& file, const QString& key, const QVariant& value,
                     std::optional<mode_t> mode = std::nullopt);
// The same for several keys, written together or not at all.
QString WriteSettings(const QString& file, const QList<std::pair<QString, QVariant>>& values,
                      std::optional<mode_t> mode = std::nullopt);

}  // namespace ormelage
