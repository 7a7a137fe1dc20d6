#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QtTest>

#include "modal.h"
#include "ui/dialogs/help_viewer.h"
#include "ui/main_window/application.h"
#include "ui/main_window/error_box.h"
#include "windows_fixture.h"

using namespace ormelage;
using ormelage::testing::AnswerErrorBox;
using ormelage::testing::ErrorBoxSeen;
using ormelage::testing::WhenModal;
using ormelage::testing::WindowsFixture;

namespace {

enum class Close { Ok, Enter, Cancel, Escape, CloseBox };

// Types `code` into the access-code dialog when it opens and closes it the given way.
void AnswerAccessCode(const QString& code, Close close = Close::Ok) {
  WhenModal<TPasswordDlg>([code, close](TPasswordDlg* dialog) {
    QTest::keyClicks(dialog->Password, code);
    switch (close) {
      case Close::Ok: dialog->OKBtn->click(); break;
      case Close::Enter: QTest::keyClick(dialog->Password, Qt::Key_Return); break;
      case Close::Cancel: dialog->CancelBtn->click(); break;
      case Close::Escape: QTest::keyClick(dialog->Password, Qt::Key_Escape); break;
      case Close::CloseBox: dialog->close(); break;
    }
  });
}

}  // namespace

Q_DECLARE_METATYPE(Close)

class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup() { fixture_.reset(); }

  void passwordDialogLayout();
  void accessCode_data();
  void accessCode();
  void eachCommandAsksAgain();
  void resistanceView();
  void correction_data();
  void correction();
  void wrongCodeChangesNothing();
  void correctionKeepsAFixedSpeed();
  void correctionOfAZeroDesiredFlowEndsInTheReset();
  void accessCodeCommandStoresOnlyAHash();
  void noSettingKeepsTheLockShut();
  void aboutBoxIsMadeForEachUse();
  void helpShowsItsContents();
  void helpWithoutContents();
  void qtSpeaksFrench();

 private:
  std::unique_ptr<WindowsFixture> fixture_;
  WindowsFixture& f() { return *fixture_; }
};

void DialogsTest::init() {
  fixture_ = std::make_unique<WindowsFixture>();
  QTRY_COMPARE(f().form().Tag, 1);
}

void DialogsTest::passwordDialogLayout() {
  TPasswordDlg& dialog = f().windows->passwordDlg;
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialogue mot de passe"));
  QCOMPARE(dialog.size(), QSize(233, 93));
  QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
  QCOMPARE(dialog.Label1->text(), QStringLiteral("Veuillez saisir le mot de passe :"));
  QCOMPARE(dialog.Password->geometry(), QRect(8, 27, 217, 21));
  QCOMPARE(dialog.Password->echoMode(), QLineEdit::Password);
  QCOMPARE(dialog.OKBtn->geometry(), QRect(70, 59, 75, 25));
  QVERIFY(dialog.OKBtn->isDefault());
  QCOMPARE(dialog.CancelBtn->text(), QStringLiteral("Annuler"));
  QCOMPARE(dialog.Password->nextInFocusChain(), dialog.OKBtn);
  QVERIFY(!dialog.isVisible());

  QWidget* focused = nullptr;
  WhenModal<TPasswordDlg>([&focused](TPasswordDlg* open) {
    focused = QApplication::focusWidget();
    open->CancelBtn->click();
  });
  QVERIFY(!AskAccessCode());
  QCOMPARE(focused, dialog.Password);
}

void DialogsTest::accessCode_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<Close>("close");
  QTest::addColumn<bool>("opens");
  QTest::newRow("right code, OK") << "vorpik" << Close::Ok << true;
  QTest::newRow("right code, Enter") << "vorpik" << Close::Enter << true;
  QTest::newRow("right code, Annuler") << "vorpik" << Close::Cancel << true;
  QTest::newRow("right code, Escape") << "vorpik" << Close::Escape << true;
  QTest::newRow("right code, close box") << "vorpik" << Close::CloseBox << true;
  QTest::newRow("nothing typed") << "" << Close::Ok << false;
  QTest::newRow("a capital letter") << "Vorpik" << Close::Ok << false;
  QTest::newRow("a space before") << " vorpik" << Close::Ok << false;
  QTest::newRow("a space after") << "vorpik " << Close::Ok << false;
  QTest::newRow("too short") << "vorpi" << Close::Ok << false;
}

void DialogsTest::accessCode() {
  QFETCH(QString, typed);
  QFETCH(Close, close);
  QFETCH(bool, opens);
  AnswerAccessCode(typed, close);
  QCOMPARE(AskAccessCode(), opens);
  QVERIFY(f().windows->passwordDlg.Password->text().isEmpty());  // blank next time
}

void DialogsTest::eachCommandAsksAgain() {
  AnswerAccessCode("vorpik");
  QVERIFY(AskAccessCode());
  AnswerAccessCode("");
  QVERIFY(!AskAccessCode());
}

void DialogsTest::resistanceView() {
  QAction* view = f().Entry("M_Resistancesdesrseaux");
  AnswerAccessCode("faux");
  view->trigger();
  QVERIFY(!view->isChecked());
  QVERIFY(!f().Spinner("Resistance1")->isVisible());

  AnswerAccessCode("vorpik");
  view->trigger();
  QVERIFY(view->isChecked());
  for (int k = 1; k <= 5; ++k) {
    QVERIFY(f().Spinner(QStringLiteral("Resistance%1").arg(k))->isVisible());
    QVERIFY(f().form().findChild<FormLabel*>(QStringLiteral("E_resistance%1").arg(k))->isVisible());
  }
  f().Spinner("Resistance3")->stepBy(+1);
  AnswerAccessCode("vorpik");
  view->trigger();
  QVERIFY(!view->isChecked());
  QVERIFY(!f().Spinner("Resistance3")->isVisible());
  QCOMPARE(f().Text("E_resistance3"), QStringLiteral("2"));  // the setting stays in force
  QCOMPARE(f().form().model().CircuitResistance[3], 2.0);
}

void DialogsTest::correction_data() {
  QTest::addColumn<QString>("desired");
  QTest::addColumn<QStringList>("openings");
  QTest::addColumn<QString>("head");
  QTest::addColumn<QString>("flow");
  QTest::newRow("100 l/h") << "100" << QStringList{"2,07", "2,58", "3,19", "3,77", "4,00"} << "134" << "95";
  QTest::newRow("50 l/h") << "50" << QStringList{"1,91", "2,25", "2,58", "2,79", "2,86"} << "36" << "48";
}

void DialogsTest::correction() {
  QFETCH(QString, desired);
  QFETCH(QStringList, openings);
  QFETCH(QString, head);
  QFETCH(QString, flow);
  for (int k = 1; k <= 5; ++k) f().form().findChild<FormLabel*>(QStringLiteral("DebitVoulu%1").arg(k))->setText(desired);
  f().Spinner("vanne0")->stepBy(-1);  // earlier settings have no influence
  f().Spinner("Hpompe")->stepBy(+1);
  AnswerAccessCode("vorpik", Close::Cancel);  // the right code, even closed with Annuler
  f().Entry("M_Correction")->trigger();
  for (int k = 1; k <= 5; ++k) {
    QCOMPARE(f().Text(QStringLiteral("Posvanne%1").arg(k)), openings[k - 1]);
    QCOMPARE(f().Spinner(QStringLiteral("vanne%1").arg(k))->position(), QString(openings[k - 1]).remove(',').toInt());
    QCOMPARE(f().Text(QStringLiteral("debit%1").arg(k)), flow);
  }
  QCOMPARE(f().Text("Posvanne0"), QStringLiteral("4,00"));
  QCOMPARE(f().Spinner("vanne0")->position(), 400);
  QCOMPARE(f().Text("HMnul"), head);
  QCOMPARE(f().Spinner("Hpompe")->position(), head.toInt());
  QCOMPARE(f().form().model().ShutoffHead, head.toInt());
  if (desired == "100") {
    QCOMPARE(f().Text("debit0"), QStringLiteral("475"));
    QCOMPARE(f().Text("Hmreelle"), QStringLiteral("121"));
    QCOMPARE(f().Text("PuissancePompe"), QStringLiteral("16 Watts"));
    QCOMPARE(f().Text("Pourcent3"), QStringLiteral("95 %"));
  }
}

void DialogsTest::wrongCodeChangesNothing() {
  f().Spinner("vanne2")->stepBy(-1);
  AnswerAccessCode("mauvais");
  f().Entry("M_Correction")->trigger();
  QCOMPARE(f().Text("Posvanne2"), QStringLiteral("3,95"));  // not even the reset ran
  QCOMPARE(f().Spinner("vanne2")->position(), 395);
}

void DialogsTest::correctionKeepsAFixedSpeed() {
  QTest::mouseClick(f().form().findChild<QRadioButton*>("RadioButton2"), Qt::LeftButton);
  AnswerAccessCode("vorpik");
  f().Entry("M_Correction")->trigger();
  QVERIFY(f().form().findChild<QRadioButton*>("RadioButton2")->isChecked());
  QVERIFY(!f().Spinner("Hpompe")->isEnabled());
  QCOMPARE(f().Spinner("Hpompe")->position(), 134);
  QCOMPARE(f().Text("HMnul"), QStringLiteral("134"));
}

void DialogsTest::correctionOfAZeroDesiredFlowEndsInTheReset() {
  f().form().findChild<FormLabel*>("DebitVoulu3")->setText("0");
  f().Spinner("vanne1")->setPosition(200);
  f().form().findChild<FormLabel*>("Posvanne1")->setText("2,00");
  ErrorBoxSeen error;
  AnswerAccessCode("vorpik");
  AnswerErrorBox(error);
  f().Entry("M_Correction")->trigger();
  QTRY_VERIFY(error.shown);
  QCOMPARE(error.text, QStringLiteral("Division par zéro en virgule flottante."));
  for (int k = 0; k <= 5; ++k) QCOMPARE(f().Text(QStringLiteral("Posvanne%1").arg(k)), QStringLiteral("4,00"));
  QCOMPARE(f().Spinner("vanne1")->position(), 400);
  QCOMPARE(f().Text("HMnul"), QStringLiteral("100"));
  QCOMPARE(f().form().Tag, 0);
}

void DialogsTest::accessCodeCommandStoresOnlyAHash() {
  QTemporaryDir folder;
  const QString file = folder.filePath("ormelage.ini");
  const auto run = [&file](const QByteArray& input) {
    QProcess command;
    command.start(QStringLiteral(ORMELAGE_ACCESS_CODE_COMMAND), {"--file", file});
    command.write(input);
    command.closeWriteChannel();
    command.waitForFinished(30000);
    return command.exitCode();
  };
  QCOMPARE(run("nouveau\nautre\n"), 1);  // the two entries differ: nothing written
  QVERIFY(!QFileInfo::exists(file));
  QCOMPARE(run("\n\n"), 1);  // empty
  QCOMPARE(run("nouveau\nnouveau\n"), 0);

  QFile written(file);
  QVERIFY(written.open(QIODevice::ReadOnly));
  const QByteArray contents = written.readAll();
  QVERIFY(contents.contains("$argon2id$"));
  QVERIFY(!contents.contains("nouveau"));
  QVERIFY(AccessCode::LoadFrom(file));
  QVERIFY(AccessCode::Matches("nouveau"));
  QVERIFY(!AccessCode::Matches("vorpik"));
}

void DialogsTest::noSettingKeepsTheLockShut() {
  QTemporaryDir nowhere;
  qputenv("XDG_CONFIG_HOME", nowhere.path().toUtf8());
  qputenv("ORMELAGE_DATA_DIR", nowhere.path().toUtf8());
  QVERIFY(!AccessCode::Load());
  qunsetenv("XDG_CONFIG_HOME");
  qunsetenv("ORMELAGE_DATA_DIR");
  AnswerAccessCode("vorpik");
  QVERIFY(!AskAccessCode());

  // The file installed with the program holds the code as delivered.
  QVERIFY(AccessCode::LoadFrom(QStringLiteral(ORMELAGE_SOURCE_DATA_DIR "/ormelage.ini")));
  QVERIFY(AccessCode::Matches("vorpik"));
  QVERIFY(!AccessCode::Matches("VORPIK"));
}

void DialogsTest::aboutBoxIsMadeForEachUse() {
  QList<QPointer<TAboutBox>> boxes;
  QStringList seen;
  for (const bool closeBox : {false, true}) {
    WhenModal<TAboutBox>([&boxes, &seen, closeBox](TAboutBox* box) {
      boxes << box;
      seen << box->windowTitle() + "|" + box->ProductName->text() + "|" + box->Version->text() + "|" +
                  box->ExerciseText->text();
      QCOMPARE(box->size(), QSize(298, 168));
      QCOMPARE(box->OKButton->geometry(), QRect(111, 132, 75, 25));
      QVERIFY(box->ProductName->fontMetrics().horizontalAdvance(box->ProductName->text()) <= 149);
      if (closeBox) {
        box->close();
      } else {
        box->OKButton->click();
      }
    });
    f().Entry("mapropos")->trigger();
  }
  QCOMPARE(boxes.size(), 2);
  QVERIFY(boxes[0].isNull() && boxes[1].isNull());  // each destroyed when it closed
  QCOMPARE(seen[0], seen[1]);
  QCOMPARE(seen[0], QStringLiteral("A propos|Ormelage - équipe Ormelage|Version 1.01|Dans cet exercice vous devez "
                                   "équilibrer les differents réseaux afin d'obtenir 50 l/h dans chacun des circuits"));
  QVERIFY(f().windows->aboutBox.isHidden());  // the one made at start-up is never shown
}

void DialogsTest::helpShowsItsContents() {
  qputenv("ORMELAGE_DATA_DIR", QByteArray(ORMELAGE_SOURCE_DATA_DIR));
  f().Entry("M_aide")->trigger();
  QCOMPARE(HelpFile(), QStringLiteral("ormelage.HLP"));
  auto* viewer = f().form().findChild<QTextBrowser*>("HelpViewer");
  QVERIFY(viewer != nullptr);
  QVERIFY(viewer->isVisible());
  QVERIFY(viewer->isWindow());
  QVERIFY(!viewer->isModal());
  QVERIFY(viewer->toPlainText().contains(QStringLiteral("équilibrage")));

  // Elsewhere the help is not found: the viewer says so itself.
  QTemporaryDir empty;
  qputenv("ORMELAGE_DATA_DIR", empty.path().toUtf8());
  f().Entry("M_aide")->trigger();
  QCOMPARE(f().form().findChildren<QTextBrowser*>("HelpViewer").size(), 1);
  QVERIFY(viewer->toPlainText().contains(QStringLiteral("« ormelage.HLP » est introuvable")));
  qunsetenv("ORMELAGE_DATA_DIR");
}

void DialogsTest::helpWithoutContents() {
  ErrorBoxSeen error;
  AnswerErrorBox(error);
  RunCommand([this] { ShowHelpContents(QString(), &f().form()); });
  QVERIFY(error.shown);
  QCOMPARE(error.text, QStringLiteral("Impossible de trouver une table des matières."));
}

void DialogsTest::qtSpeaksFrench() {
  QVERIFY(LoadQtTranslations());
  QCOMPARE(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("Cop&ier"));
  QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
}

QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
