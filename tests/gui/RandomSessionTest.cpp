// A long random session of the program on the real GUI kit and the real controller, on Qt's offscreen
// platform: kelvo.led is loaded, mapped and shown as at start-up, then a fixed number of seeded random events
// go through Qt (keys over the whole key table with any modifiers, presses and releases of every button,
// motions inside and far outside the canvas, wheel turns of every size, resizes from nothing to 4000 × 3000),
// and after each one the controller's invariants are checked against a model of the pointer state machine.
//
// KELVO_RANDOM_SEED and KELVO_RANDOM_EVENTS replace the seed and the count; both are printed, so a failure is
// replayed with the seed it prints. The information box of Ctrl+I is closed by a timer as soon as it opens;
// Ctrl+P meets no printer (the test names a print scheduler that is not there).

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/freshStart.h"
#include "app/shellHandlers.h"
#include "app/startup.h"
#include "controller/Prj.h"
#include "kit/gui/Element.h"
#include "kit/gui/Gui.h"
#include "kit/gui/KeyCodes.h"
#include "kit/gui/qt/CanvasWidget.h"
#include "kit/gui/qt/Window.h"
#include "model/Model.h"
#include "tests/support/coutCapture.h"
#include "tests/support/messageBoxAnswerer.h"
#include "tests/support/randomSession.h"
#include "tests/support/testApplication.h"

namespace {

constexpr std::uint64_t DEFAULT_SEED = 20260611;
constexpr long DEFAULT_EVENTS = 100000;

// The key handler as registered: the program's own, with each code and result noted for the checks.
struct KeyCall {
    int code;
    int result;
};
std::vector<KeyCall> keyCalls;

int drvKeyCrtlNoted(kit::Element* element, int key) {
    const int result = drvKeyCrtl(element, key);
    keyCalls.push_back({key, result});
    return result;
}

int infoBoxesClosed = 0;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The world window's height / width against the canvas's h / w, allowing for the rounding of bounds that lie
// far from zero compared with the window's extent.
bool hasProportions(const Prj& p, int w, int h) {
    const double width = p.xmax - p.xmin, height = p.ymax - p.ymin;
    const double aspect = static_cast<double>(h) / w;
    const double rounding = 8 * DBL_EPSILON *
                            (std::fmax(std::fabs(p.xmin), std::fabs(p.xmax)) / width +
                             std::fmax(std::fabs(p.ymin), std::fabs(p.ymax)) / height);
    return std::fabs(height / width / aspect - 1) <= 1e-12 + rounding;
}

class Session : RandomDraws {
  public:
    Session(Prj& prj, std::uint64_t seed) : RandomDraws(seed), prj_(prj) {
        canvas_ = kit::canvasWidgetOf(hDataScreen);
        dialog_ = kit::widgetOf(kit::lookup("main"));
        label_ = kit::widgetOf(hTopMsg);
    }

    // Sends one random event and checks every invariant after it; false (with a failure) when one breaks.
    bool step(long index);
    std::string recent() const { return recent_.text(); }
    // What the session exercised, for its summary line.
    std::string summary() const;

  private:
    enum class Target { Canvas, Label, Dialog };

    Qt::KeyboardModifiers randomModifiers();
    QPointF randomPoint();
    QSize randomSize();
    void sendKey(bool press);
    void sendButton(QEvent::Type type);
    void sendMotion();
    void sendWheel();
    void resize();
    bool check(long index);

    Prj& prj_;
    kit::CanvasWidget* canvas_;
    QWidget* dialog_;
    QWidget* label_;
    Qt::MouseButtons held_;
    RecentEvents recent_;

    // What the step did, for the checks.
    Target target_ = Target::Canvas;
    bool fitAsked_ = false;
    bool endAsked_ = false;

    // What the events sent so far make of buttonDown and mouseMode.
    PointerModel pointer_;
    // The canvas as it was before the current rubber band was first drawn.
    QImage beforeBand_;
    int infoBoxesAsked_ = 0;

    long keysDelivered_ = 0, fitsChecked_ = 0, bandsChecked_ = 0, resizes_ = 0;
};

Qt::KeyboardModifiers Session::randomModifiers() {
    Qt::KeyboardModifiers m;
    if (chance(0.2)) m |= Qt::ShiftModifier;
    if (chance(0.12)) m |= Qt::ControlModifier;
    if (chance(0.05)) m |= Qt::AltModifier;
    if (chance(0.05)) m |= Qt::MetaModifier;
    if (chance(0.05)) m |= Qt::KeypadModifier;
    return m;
}

// Inside the canvas, around its edges, far outside it, and at positions no int can hold.
QPointF Session::randomPoint() {
    const int w = canvas_->width(), h = canvas_->height();
    const double r = fraction();
    if (r < 0.6) return QPointF(between(0, w - 1) + fraction(), between(0, h - 1) + fraction());
    if (r < 0.8) return QPointF(between(-20, w + 20), between(-20, h + 20));
    auto far = [&] {
        const double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(3, 9.5)(rng_));
        return chance(0.5) ? -magnitude : magnitude;
    };
    if (r < 0.97) return QPointF(chance(0.5) ? far() : between(0, w - 1), chance(0.5) ? far() : between(0, h - 1));
    static const std::vector<double> huge = {2147483647.5, -2147483648.5, 4294967296.0, -1e12, 1e15, -1e300};
    return QPointF(pick(huge), pick(huge));
}

// Mostly everyday sizes; now and then nothing at all, a line, or the largest size the session allows.
QSize Session::randomSize() {
    const double r = fraction();
    if (r < 0.45) return QSize(between(0, 300), between(0, 300));
    if (r < 0.8) return QSize(between(300, 900), between(200, 700));
    if (r < 0.9) return pick(std::vector<QSize>{{0, 0}, {1, 1}, {0, 500}, {500, 0}, {2, 1}, {1, 2}});
    if (r < 0.96) return QSize(between(0, 4000), between(0, 3000));
    return pick(std::vector<QSize>{{4000, 3000}, {4000, 1}, {1, 3000}});
}

void Session::sendKey(bool press) {
    static const std::vector<int> named = {
        Qt::Key_Backspace, Qt::Key_Tab,      Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Home,
        Qt::Key_Up,        Qt::Key_PageUp,   Qt::Key_Left,    Qt::Key_Clear,  Qt::Key_Right, Qt::Key_End,
        Qt::Key_Down,      Qt::Key_PageDown, Qt::Key_Insert,  Qt::Key_Delete, Qt::Key_Pause, Qt::Key_Escape,
        Qt::Key_F1,        Qt::Key_F2,       Qt::Key_F3,      Qt::Key_F4,     Qt::Key_F5,    Qt::Key_F6,
        Qt::Key_F7,        Qt::Key_F8,       Qt::Key_F9,      Qt::Key_F10,    Qt::Key_F11,   Qt::Key_F12,
        Qt::Key_Print,     Qt::Key_Menu};
    static const std::vector<int> codeless = {Qt::Key_Shift,
                                              Qt::Key_Control,
                                              Qt::Key_Alt,
                                              Qt::Key_Meta,
                                              Qt::Key_CapsLock,
                                              Qt::Key_NumLock,
                                              Qt::Key_unknown,
                                              Qt::Key_F35,
                                              Qt::Key_VolumeUp,
                                              Qt::Key_Eacute,
                                              0};
    Qt::KeyboardModifiers modifiers = randomModifiers();
    int qtKey;
    QString text;
    const double r = fraction();
    if (r < 0.6) {
        const char c = static_cast<char>(between(32, 126));
        qtKey = (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
        text = (modifiers & Qt::ControlModifier) && qtKey >= '@' && qtKey <= '_' ? QString(QChar(qtKey & 0x1F))
                                                                                 : QString(QChar(c));
    } else if (r < 0.93) {
        qtKey = pick(named);
        if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) text = "\r";
        if (qtKey == Qt::Key_Tab) text = "\t";
        if (qtKey == Qt::Key_Escape) text = "\x1b";
        if (qtKey == Qt::Key_Backspace) text = "\b";
    } else {
        qtKey = pick(codeless);
        if (qtKey == Qt::Key_Eacute) text = QString(QChar(0xE9));
    }

    target_ = chance(0.95) ? Target::Canvas : chance(0.5) ? Target::Label : Target::Dialog;
    QWidget* to = target_ == Target::Canvas ? canvas_ : target_ == Target::Label ? label_ : dialog_;
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, modifiers, text);
    QCoreApplication::sendEvent(to, &event);
    recent_.note(std::string(press ? "key press " : "key release ") + std::to_string(qtKey) + " modifiers 0x" +
                 QString::number(modifiers.toInt(), 16).toStdString());
}

char buttonCharacter(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return '1';
        case Qt::MiddleButton:
            return '2';
        case Qt::RightButton:
            return '3';
        case Qt::XButton1:
            return '4';
        case Qt::XButton2:
            return '5';
        default:
            return 0;
    }
}

void Session::sendButton(QEvent::Type type) {
    static const std::vector<Qt::MouseButton> buttons = {
        Qt::LeftButton,  Qt::LeftButton, Qt::LeftButton, Qt::LeftButton,   Qt::MiddleButton, Qt::MiddleButton,
        Qt::RightButton, Qt::XButton1,   Qt::XButton2,   Qt::ExtraButton4, Qt::ExtraButton24};
    const Qt::MouseButton button = pick(buttons);
    const Qt::KeyboardModifiers modifiers = randomModifiers();
    const QPointF at = randomPoint();
    const bool press = type != QEvent::MouseButtonRelease;
    if (press)
        held_ |= button;
    else
        held_ &= ~Qt::MouseButtons(button);
    target_ = chance(0.97) ? Target::Canvas : Target::Label;
    QMouseEvent event(type, at, at, button, held_, modifiers);
    QCoreApplication::sendEvent(target_ == Target::Canvas ? static_cast<QWidget*>(canvas_) : label_, &event);

    const char b = buttonCharacter(button);
    if (target_ == Target::Canvas && b) {
        const Qt::MouseButtons others =
            held_ & ~Qt::MouseButtons(button) &
            (Qt::LeftButton | Qt::MiddleButton | Qt::RightButton | Qt::XButton1 | Qt::XButton2);
        endAsked_ = pointer_.button(b, press, modifiers.testFlag(Qt::ControlModifier), others != Qt::NoButton);
    }
    std::ostringstream what;
    what << (type == QEvent::MouseButtonPress      ? "press "
             : type == QEvent::MouseButtonDblClick ? "double click "
                                                   : "release ")
         << static_cast<int>(button) << " at " << at.x() << ", " << at.y() << " modifiers 0x" << std::hex
         << modifiers.toInt() << (target_ == Target::Label ? " on the label" : "");
    recent_.note(what.str());
}

void Session::sendMotion() {
    const QPointF at = randomPoint();
    const bool bandMayStart = pointer_.buttonDown() && pointer_.mouseMode() != MODE_PAN && !prj_.model->bandOn;
    if (bandMayStart) beforeBand_ = canvas_->image().copy();
    QMouseEvent event(QEvent::MouseMove, at, at, Qt::NoButton, held_, randomModifiers());
    QCoreApplication::sendEvent(canvas_, &event);
    std::ostringstream what;
    what << "motion to " << at.x() << ", " << at.y();
    recent_.note(what.str());
}

void Session::sendWheel() {
    static const std::vector<int> sizes = {1, 15, 60, 120, 120, 120, 240, 360, 1200, 12000, 1200000, INT_MAX};
    int rotation = pick(sizes);
    if (chance(0.5)) rotation = rotation == INT_MAX ? INT_MIN : -rotation;
    const bool sideways = chance(0.05);
    const QPoint angle = sideways ? QPoint(rotation, 0) : QPoint(0, rotation);
    const QPointF at = randomPoint();
    target_ = chance(0.95) ? Target::Canvas : Target::Label;
    QWheelEvent event(at, at, QPoint(), angle, held_, randomModifiers(), Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target_ == Target::Canvas ? static_cast<QWidget*>(canvas_) : label_, &event);
    fitAsked_ = target_ == Target::Canvas && !sideways;
    recent_.note("wheel " + std::to_string(rotation) + (sideways ? " sideways" : "") +
                 (target_ == Target::Label ? " on the label" : ""));
}

void Session::resize() {
    const QSize size = randomSize();
    dialog_->resize(size);
    recent_.note("resize the dialog to " + std::to_string(size.width()) + " x " + std::to_string(size.height()));
}

bool Session::step(long index) {
    target_ = Target::Canvas;
    fitAsked_ = endAsked_ = false;
    keyCalls.clear();
    const QSize sizeBefore = canvas_->size();
    const kit::WorldWindow windowBefore{prj_.xmin, prj_.xmax, prj_.ymin, prj_.ymax};
    const bool bandBefore = prj_.model->bandOn;

    const double r = fraction();
    if (r < 0.30)
        sendKey(true);
    else if (r < 0.35)
        sendKey(false);
    else if (r < 0.45)
        sendButton(QEvent::MouseButtonPress);
    else if (r < 0.47)
        sendButton(QEvent::MouseButtonDblClick);
    else if (r < 0.57)
        sendButton(QEvent::MouseButtonRelease);
    else if (r < 0.94)
        sendMotion();
    else if (r < 0.99)
        sendWheel();
    else
        resize();
    QCoreApplication::processEvents();

    for (const KeyCall& call : keyCalls) {
        if (call.code == kit::K_INS) pointer_.insertAsked();
        if (call.code == kit::K_plus || call.code == kit::K_minus || call.code == kit::K_f) fitAsked_ = true;
        if (call.code == kit::K_cI) ++infoBoxesAsked_;
    }
    if (canvas_->size() != sizeBefore) fitAsked_ = true;
    const bool windowChanged = windowBefore.xmin != prj_.xmin || windowBefore.xmax != prj_.xmax ||
                               windowBefore.ymin != prj_.ymin || windowBefore.ymax != prj_.ymax;
    if (!check(index)) return false;
    keysDelivered_ += static_cast<long>(keyCalls.size());
    if (canvas_->size() != sizeBefore) ++resizes_;
    if (fitAsked_ && windowChanged) {
        ++fitsChecked_;
        if (!hasProportions(prj_, canvas_->width(), canvas_->height())) {
            ADD_FAILURE() << "event " << index << ": a fit left the window without the canvas's proportions";
            return false;
        }
    }
    if (endAsked_ && bandBefore) {
        ++bandsChecked_;
        if (canvas_->image() != beforeBand_) {
            ADD_FAILURE() << "event " << index << ": the end of a drag left rubber-band pixels on the canvas";
            return false;
        }
    }
    return true;
}

std::string Session::summary() const {
    return std::to_string(keysDelivered_) + " key codes, " + std::to_string(fitsChecked_) + " fits, " +
           std::to_string(bandsChecked_) + " drag ends with a band, " + std::to_string(resizes_) + " canvas sizes, " +
           std::to_string(infoBoxesClosed) + " information boxes";
}

bool Session::check(long index) {
    const int w = canvas_->width(), h = canvas_->height();
    std::ostringstream wrong;
    wrong << worldWindowFaults(prj_);
    const kit::Viewport viewport = prj_.canvas->viewport(), clip = prj_.canvas->clipArea();
    if (prj_.canvas->width() != w || prj_.canvas->height() != h) wrong << "the canvas kit has a stale size; ";
    if (viewport.xmin != 0 || viewport.xmax != w - 1 || viewport.ymin != 0 || viewport.ymax != h - 1)
        wrong << "the viewport is not the canvas; ";
    if (clip.xmin != 0 || clip.xmax != w - 1 || clip.ymin != 0 || clip.ymax != h - 1)
        wrong << "the clip area is not the canvas; ";
    wrong << pointer_.faults(prj_);
    for (const KeyCall& call : keyCalls) {
        const int expected = call.code == kit::K_cQ ? kit::HANDLER_CLOSE : kit::HANDLER_DEFAULT;
        if (call.result != expected) wrong << "key " << call.code << " returned " << call.result << "; ";
    }
    if (infoBoxesClosed != infoBoxesAsked_)
        wrong << infoBoxesClosed << " information boxes for " << infoBoxesAsked_ << " Ctrl+I; ";
    for (const KeyCall& call : keyCalls) {
        if (call.code != kit::K_f || w <= 0 || h <= 0) continue;
        // The fit: the picture's 30 × 20 box grown by 1.1 about (30, 30), then widened to h / w.
        const double aspect = static_cast<double>(h) / w;
        double width = 33, height = 22;
        if (width * aspect < height)
            width = height / aspect;
        else
            height = width * aspect;
        const double tolerance = 1e-9 * std::fmax(width, height);
        if (std::fabs(prj_.xmin - (30 - width / 2)) > tolerance ||
            std::fabs(prj_.xmax - (30 + width / 2)) > tolerance ||
            std::fabs(prj_.ymin - (30 - height / 2)) > tolerance ||
            std::fabs(prj_.ymax - (30 + height / 2)) > tolerance)
            wrong << "f gave " << prj_.xmin << " .. " << prj_.xmax << " x " << prj_.ymin << " .. " << prj_.ymax << "; ";
    }
    if (wrong.str().empty()) return true;
    ADD_FAILURE() << "event " << index << " on a " << w << " x " << h << " canvas: " << wrong.str();
    return false;
}

TEST(RandomSessionTest, InvariantsHoldAfterEveryEvent) {
    const SessionRun run = startSessionRun(DEFAULT_SEED, DEFAULT_EVENTS);

    // The source folder the build was made from, unless the environment names another.
    const char* source = std::getenv("KELVO_SOURCE_DIR");
    const std::string folder = source && *source ? source : KELVO_BUILT_SOURCE_DIR;
    const std::string description = readFile(folder + "/kelvo.led");
    ASSERT_FALSE(description.empty()) << "no description in " << folder;

    // Ctrl+P must find no print scheduler, however the test is run.
    ASSERT_EQ(setenv("CUPS_SERVER", "/nonexistent/kelvo-test/cups.sock", 1), 0);
    startFresh();
    infoBoxesClosed = 0;
    keyCalls.clear();
    openKit("RandomSessionTest");
    ASSERT_EQ(kit::loadText(description, "kelvo.led"), "");
    kit::Element* hMain = kit::lookup("main");
    hTopMsg = kit::lookup("topmsg");
    hDataScreen = kit::lookup("datascreen");
    ASSERT_TRUE(kit::isDialog(hMain) && kit::isLabel(hTopMsg) && kit::isCanvas(hDataScreen));
    kit::map(hMain);
    registerHandlers();
    kit::registerHandler("drvKeyCrtl", drvKeyCrtlNoted);  // the same handler, recording each code and result

    long done = 0;
    std::string summary;
    {
        // The trace of every drag would fill the log; the session does not read it.
        const CoutCapture silent;
        // The information box of Ctrl+I blocks the key event that opened it until this closes it.
        const MessageBoxAnswerer closer([](QMessageBox* box) {
            ++infoBoxesClosed;
            box->done(0);
        });
        Prj prj;
        kit::showCentered(hMain);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(kit::widgetOf(hMain)));
        Session session(prj, run.seed);
        done = checkEvents(session, run);
        summary = session.summary();
        keyCalls.clear();
        QTest::keyClick(kit::canvasWidgetOf(hDataScreen), Qt::Key_Q, Qt::ControlModifier);
        ASSERT_EQ(keyCalls.size(), 1u);
        EXPECT_EQ(keyCalls[0].code, kit::K_cQ);
        EXPECT_EQ(keyCalls[0].result, kit::HANDLER_CLOSE);
        kit::close();
    }
    endSessionRun(run, done, summary);
    EXPECT_EQ(done, run.count);
}

}  // namespace
