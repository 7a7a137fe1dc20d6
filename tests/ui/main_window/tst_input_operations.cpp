// SPDX-License-Identifier: GPL-3.0-or-later
// The operations through which the inputs of record change, on a window's labels and a
// model: which labels each writes, in which order, with which text, and what the model keeps.
#include <QtTest>
#include <functional>

#include "fake_window.h"
#include "model/errors.h"
#include "ui/main_window/input_operations.h"

using namespace ormelage;
using ormelage::testing::FakeWindow;

using Operation = std::function<void(SeamInputs&)>;
using ModelCheck = std::function<bool(const NetworkState&)>;
// Registering both std::function aliases as metatypes lets the data table carry an operation to
// run and a predicate on the model as ordinary columns, fetched with QFETCH.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(ModelCheck)

class InputOperationsTest : public QObject {
  Q_OBJECT

 private slots:
  void operations_data();
  void operations();
  void unreadableFlowChangesNothing_data();
  void unreadableFlowChangesNothing();
};

void InputOperationsTest::operations_data() {
  QTest::addColumn<Operation>("operation");
  QTest::addColumn<QStringList>("writes");  // label: text, in the order written
  QTest::addColumn<ModelCheck>("model");

  // Rows whose operation only writes a label expect the model to still equal a value-initialised
  // NetworkState, the state each row starts from.
  const auto untouched = ModelCheck([](const NetworkState& s) { return s == NetworkState{}; });
  // The opening is given in hundredths: 395 reaches the label as "3,95", with a comma, and the
  // model as 3.95.
  QTest::newRow("a valve stepped") << Operation([](SeamInputs& in) { in.SetValveOpening(3, 395); })
                                   << QStringList{"Posvanne3: 3,95"}
                                   << ModelCheck([](const NetworkState& s) { return s.ValveOpening[3] == 3.95; });
  QTest::newRow("the main valve closed") << Operation([](SeamInputs& in) { in.SetValveOpening(0, 0); })
                                         << QStringList{"Posvanne0: 0,00"}
                                         << ModelCheck([](const NetworkState& s) { return s.ValveOpening[0] == 0.0; });
  QTest::newRow("an opening as written") << Operation([](SeamInputs& in) { in.SetValveOpeningText(5, "4,37"); })
                                         << QStringList{"Posvanne5: 4,37"} << untouched;
  QTest::newRow("a resistance") << Operation([](SeamInputs& in) { in.SetResistance(2, 1500); })
                                << QStringList{"E_resistance2: 1500"} << untouched;
  // The typed "60,50" is shown as "60,5"; the model must hold exactly what 60.50 / 100 gives in
  // long double, narrowed to double.
  QTest::newRow("a desired flow, as typed")
      << Operation([](SeamInputs& in) { in.SetDesiredFlow(4, "60,50"); }) << QStringList{"DebitVoulu4: 60,5"}
      << ModelCheck([](const NetworkState& s) { return s.DesiredFlow[4] == static_cast<double>(60.50L / 100.0L); });
  // Setting the head writes no label at all; only ShutoffHead changes.
  QTest::newRow("the pump's head") << Operation([](SeamInputs& in) { in.SetPumpHead(150); }) << QStringList{}
                                   << ModelCheck([](const NetworkState& s) { return s.ShutoffHead == 150; });
}

void InputOperationsTest::operations() {
  QFETCH(Operation, operation);
  QFETCH(QStringList, writes);
  QFETCH(ModelCheck, model);
  FakeWindow window;
  NetworkState state{};
  // Each row gets a fresh FakeWindow and state, so writes lists only what this one operation
  // wrote, in the order it wrote it.
  SeamInputs inputs(state, window);
  operation(inputs);
  QStringList written;
  // Each written name is paired with the text the window holds for it once the operation has
  // finished.
  for (const std::string& name : window.writes) {
    written << QString::fromStdString(name + ": " + window[name]);
  }
  QCOMPARE(written, writes);
  QVERIFY(model(state));
}

void InputOperationsTest::unreadableFlowChangesNothing_data() {
  QTest::addColumn<QString>("typed");
  QTest::newRow("letters") << "abc";
  QTest::newRow("empty") << "";
  // A decimal point is refused like letters, while the comma form "60,50" of the other test is
  // accepted.
  QTest::newRow("a point") << "60.5";
}

void InputOperationsTest::unreadableFlowChangesNothing() {
  QFETCH(QString, typed);
  FakeWindow window;
  NetworkState state{};
  SeamInputs inputs(state, window);
  // The conversion must throw before anything is written: neither a label nor the model may
  // change.
  QVERIFY_THROWS_EXCEPTION(ConversionError, inputs.SetDesiredFlow(1, typed.toStdString()));
  QVERIFY(window.writes.empty());
  QVERIFY(state == NetworkState{});
}

QTEST_APPLESS_MAIN(InputOperationsTest)
#include "tst_input_operations.moc"
