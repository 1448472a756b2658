#pragma once
// A key as a user waits for it: sent to the editor, then the event loop until the view
// has painted what the key changed (no forced repaint).
#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>

// Counts the paints of a view.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& view) { view.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

inline void typeKey(QWidget& editor, Qt::Key key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&editor, &press);
    QApplication::sendEvent(&editor, &release);
}

// Letters with a space now and then, so that words wrap as they do. Kept apart so that
// a profiler can count it alone (valgrind --tool=callgrind --toggle-collect='*keyToPaint*').
[[gnu::noinline]] inline void keyToPaint(QWidget& editor, const PaintCounter& counter, int typed)
{
    const bool space = typed % 6 == 5;
    const int before = counter.paints;
    typeKey(editor, space ? Qt::Key_Space : Qt::Key_A, space ? QStringLiteral(" ") : QStringLiteral("a"));
    for (int turn = 0; turn < 20 && counter.paints == before; ++turn)
        QApplication::processEvents();
}

// The benchmark's keys into `editor`, each timed until its view has painted it; the
// first keys, which pay for what is made once (glyphs, caches), are typed before.
// Counts paints/key and the slowest key (slowestMs).
inline void timeKeysToPaint(benchmark::State& state, QAbstractScrollArea& editor)
{
    const PaintCounter counter(*editor.viewport());
    int typed = 0;
    for (; typed < 3; ++typed)
        keyToPaint(editor, counter, typed);
    double slowest = 0;
    for (auto _ : state) {
        QElapsedTimer key;
        key.start();
        keyToPaint(editor, counter, typed++);
        slowest = std::max(slowest, double(key.nsecsElapsed()) / 1e6);
    }
    state.counters["paints/key"] = double(counter.paints) / double(typed);
    state.counters["slowestMs"] = slowest;
}
