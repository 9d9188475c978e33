#include "kit/gui/qt/x11/PointerFilter.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <cstdlib>
#include <cstring>

namespace kit {

namespace {

// The pointer events of the X input extension, version 2: their type within the extension, and the
// layout of their first fields as the X connection library delivers them (which inserts the full sequence
// number after the first 32 bytes).
constexpr quint16 XI_BUTTON_PRESS = 4;
constexpr quint16 XI_BUTTON_RELEASE = 5;
constexpr quint16 XI_MOTION = 6;

struct XiPointerEvent {
    quint8 responseType;
    quint8 extension;
    quint16 sequence;
    quint32 length;
    quint16 eventType;
    quint16 deviceId;
    quint32 time;
    quint32 detail;
    quint32 root;
    quint32 event;
    quint32 child;
    quint32 fullSequence;
    qint32 rootX;  // 16.16 fixed point
    qint32 rootY;
    qint32 eventX;
    qint32 eventY;
};

// The bytes the X connection library holds for a generic event: 32 on the wire plus 4 per unit of its length,
// and the full sequence word it inserts after the first 32.
std::size_t deliveredSize(const xcb_ge_generic_event_t& header) {
    return 32 + 4 * static_cast<std::size_t>(header.length) + sizeof(header.full_sequence);
}

PointerFilter& filter() {
    static PointerFilter instance;
    return instance;
}

int inputOpcode(xcb_connection_t* connection) {
    static const char name[] = "XInputExtension";
    const xcb_query_extension_cookie_t cookie = xcb_query_extension(connection, sizeof name - 1, name);
    xcb_query_extension_reply_t* reply = xcb_query_extension_reply(connection, cookie, nullptr);
    const int opcode = reply && reply->present ? reply->major_opcode : -1;
    std::free(reply);
    return opcode;
}

}  // namespace

void PointerFilter::watch() {
    static QPointer<QCoreApplication> installedOn;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || installedOn == app) return;
    installedOn = app;
    const auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    PointerFilter& f = filter();
    f.opcode_ = inputOpcode(x11->connection());
    f.valid_ = false;
    if (f.opcode_ >= 0) app->installNativeEventFilter(&f);
}

bool PointerFilter::exactPosition(quintptr window, quint64 timestamp, QPointF& at) {
    return filter().position(window, timestamp, at);
}

bool PointerFilter::position(quintptr window, quint64 timestamp, QPointF& at) const {
    if (!valid_ || window_ != window || time_ != timestamp) return false;
    at = at_;
    return true;
}

bool PointerFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    // Every event the library delivers holds at least the generic event's 32 bytes and the sequence word, but
    // no more than its length says: the header first, the pointer event's fields only when they are there.
    if ((static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7f) != XCB_GE_GENERIC) return false;
    xcb_ge_generic_event_t header;
    std::memcpy(&header, message, sizeof header);
    if (header.extension != opcode_) return false;
    if (header.event_type != XI_BUTTON_PRESS && header.event_type != XI_BUTTON_RELEASE &&
        header.event_type != XI_MOTION)
        return false;
    XiPointerEvent e;
    if (deliveredSize(header) < sizeof e) return false;
    std::memcpy(&e, message, sizeof e);
    valid_ = true;
    window_ = e.event;
    time_ = e.time;
    at_ = QPointF(e.eventX / 65536.0, e.eventY / 65536.0);
    return false;  // Qt goes on to handle the event
}

}  // namespace kit
