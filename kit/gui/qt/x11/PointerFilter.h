#pragma once

// Exact pointer positions on X11. Qt 6.4 rounds the pointer events of its X11 platform to whole
// device-independent pixels; the X input extension's events it reads carry the position in device pixels
// (16.16 fixed point, relative to the top-level window). This filter keeps the position of the last such
// event, which the canvas takes for the Qt event of the same timestamp. Without Qt's X11 platform in the
// build (noXcb.cpp) it watches nothing and knows no position.

#include <QAbstractNativeEventFilter>
#include <QPointF>
#include <QtGlobal>

namespace kit {

class PointerFilter final : public QAbstractNativeEventFilter {
  public:
    // Installs the filter on the running application once (on X11 only).
    static void watch();
    // The device position within the top-level window `window` of the pointer event at `timestamp`; false
    // when the window system reported none (another platform, or an event made by the program).
    static bool exactPosition(quintptr window, quint64 timestamp, QPointF& at);

    // A filter of the X input extension's events on a connection where its major opcode is inputOpcode.
    explicit PointerFilter(int inputOpcode = -1) : opcode_(inputOpcode) {}
    // The position this filter recorded, as exactPosition() says.
    bool position(quintptr window, quint64 timestamp, QPointF& at) const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    int opcode_;  // of the X input extension on Qt's connection
    bool valid_ = false;
    quint32 window_ = 0;
    quint32 time_ = 0;
    QPointF at_;
};

}  // namespace kit
