// SPDX-License-Identifier: GPL-3.0-or-later
// The checked writer and the hostile-file reader: a file is replaced whole or not at all, a
// full disk leaves the old one as it was, and nothing but a regular file is read or replaced.
#include <sys/mount.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>

#include "files/checked_file.h"
#include "system_limits.h"

using namespace ormelage;

namespace {

std::string Path(const QString& file) { return QFile::encodeName(file).toStdString(); }

QByteArray Contents(const QString& file) {
  QFile in(file);
  return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<illisible>");
}

void Make(const QString& file, const QByteArray& contents) {
  QFile out(file);
  QVERIFY(out.open(QIODevice::WriteOnly));
  QCOMPARE(out.write(contents), contents.size());
}

int Mode(const QString& file) {
  struct stat status {};
  return ::stat(QFile::encodeName(file).constData(), &status) == 0 ? static_cast<int>(status.st_mode & 07777) : -1;
}

// Only the file itself in its folder: no temporary left behind.
QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

class CheckedFileTest : public QObject {
  Q_OBJECT

 private slots:
  void replacesWholeWithItsMode();
  void fileSizeLimitLeavesTheOldFile();
  void fullFileSystemLeavesTheOldFile();
  void replacesOnlyARegularFile_data();
  void replacesOnlyARegularFile();
  void readsOnlyARegularFile();
};

void CheckedFileTest::replacesWholeWithItsMode() {
  QTemporaryDir folder;
  const QString file = folder.filePath("réglages.ini");
  const mode_t saved = ::umask(077);
  QCOMPARE(WriteFileAtomically(Path(file), "un"), 0);
  QCOMPARE(Mode(file), 0600);  // a new file: 0666 less the umask
  QCOMPARE(WriteFileAtomically(Path(file), "deux", 0644), 0);
  QCOMPARE(Mode(file), 0644);  // asked for: exactly, whatever the umask
  QCOMPARE(WriteFileAtomically(Path(file), "trois"), 0);
  ::umask(saved);
  QCOMPARE(Mode(file), 0644);  // replaced: its old mode
  QCOMPARE(Contents(file), QByteArray("trois"));
  QCOMPARE(Entries(folder.path()), QStringList{"réglages.ini"});
}

// The last write fails (EFBIG): before, QSaveFile committed a file cut short.
void CheckedFileTest::fileSizeLimitLeavesTheOldFile() {
  QTemporaryDir folder;
  const QString file = folder.filePath("exercice.ormelage");
  Make(file, "ancien contenu");
  int failure = 0;
  {
    const testing::FileSizeLimit full(4096);
    failure = WriteFileAtomically(Path(file), std::string(64 * 1024, 'x'));
  }
  QCOMPARE(failure, EFBIG);
  QCOMPARE(FileFailureReason(failure), std::string("fichier trop grand pour ce disque ou cette session"));
  QCOMPARE(Contents(file), QByteArray("ancien contenu"));
  QCOMPARE(Entries(folder.path()), QStringList{"exercice.ormelage"});
}

// A real full disk: a small tmpfs, where it can be mounted (as root).
void CheckedFileTest::fullFileSystemLeavesTheOldFile() {
  QTemporaryDir folder;
  const QByteArray mountPoint = QFile::encodeName(folder.path());
  if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0) {
    QSKIP("a tmpfs cannot be mounted here (not root)");
  }
  const QString file = folder.filePath("compte rendu.pdf");
  Make(file, QByteArray(16 * 1024, 'a'));
  const int failure = WriteFileAtomically(Path(file), std::string(60 * 1024, 'b'));
  const QByteArray left = Contents(file);
  const QStringList entries = Entries(folder.path());
  ::umount(mountPoint.constData());
  QCOMPARE(failure, ENOSPC);
  QCOMPARE(left, QByteArray(16 * 1024, 'a'));
  QCOMPARE(entries, QStringList{"compte rendu.pdf"});
}

void CheckedFileTest::replacesOnlyARegularFile_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<int>("failure");
  QTest::newRow("a symbolic link") << "link" << kSymbolicLink;
  QTest::newRow("a folder") << "folder" << EISDIR;
  QTest::newRow("a FIFO") << "fifo" << kNotRegularFile;
  QTest::newRow("in a missing folder") << "missing" << ENOENT;
}

void CheckedFileTest::replacesOnlyARegularFile() {
  QFETCH(QString, kind);
  QFETCH(int, failure);
  QTemporaryDir folder;
  const QString target = folder.filePath("victime");
  QString file = folder.filePath("ormelage.ini");
  if (kind == "link") QVERIFY(QFile::link(target, file));
  if (kind == "folder") QVERIFY(QDir().mkpath(file));
  if (kind == "fifo") QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0644) == 0);
  if (kind == "missing") file = folder.filePath("absent/ormelage.ini");
  const QStringList before = Entries(folder.path());
  QCOMPARE(WriteFileAtomically(Path(file), "Hash=x"), failure);
  QVERIFY(!QFileInfo::exists(target));
  QCOMPARE(Entries(folder.path()), before);
}

// A FIFO is refused at once instead of waiting for a writer that never comes.
void CheckedFileTest::readsOnlyARegularFile() {
  QTemporaryDir folder;
  const QString fifo = folder.filePath("tube.ormelage");
  QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0644) == 0);
  QCOMPARE(ReadRegularFile(Path(fifo), 1024).failure, kNotRegularFile);
  QCOMPARE(ReadRegularFile(Path(folder.path()), 1024).failure, EISDIR);
  QCOMPARE(ReadRegularFile(Path("/dev/zero"), 1024).failure, kNotRegularFile);
  const QString file = folder.filePath("exercice.ormelage");
  Make(file, QByteArray(2000, 'x'));
  QCOMPARE(ReadRegularFile(Path(file), 1999).failure, kFileTooLarge);
  const FileContent whole = ReadRegularFile(Path(file), 2000);
  QCOMPARE(whole.failure, 0);
  QCOMPARE(whole.bytes, std::string(2000, 'x'));
}

QTEST_GUILESS_MAIN(CheckedFileTest)
#include "tst_checked_file.moc"
