// The X11 pointer filter reads the X input extension's pointer events from the blocks the X connection
// library delivers: 32 bytes, the full sequence word, then 4 bytes per unit of the event's length. Each event
// here sits in a heap block of exactly that size, so that memory checkers see any read past it.
#include "kit/gui/qt/x11/PointerFilter.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

constexpr int INPUT_OPCODE = 131;
constexpr std::uint8_t GENERIC_EVENT = 35;
constexpr std::uint8_t MOTION_NOTIFY = 6;  // the core protocol's, not the extension's
constexpr std::uint16_t XI_MOTION = 6;
constexpr std::uint16_t XI_BUTTON_PRESS = 4;
constexpr std::uint16_t XI_ENTER = 7;
constexpr std::uint32_t WINDOW = 0x2a00007;
constexpr std::uint32_t TIME = 98765;

struct Block {
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t size;
};

template <class T>
void put(Block& block, std::size_t at, T value) {
    ASSERT_LE(at + sizeof value, block.size);
    std::memcpy(block.bytes.get() + at, &value, sizeof value);
}

// A generic event of the given extension, type and length, as the library delivers it.
Block genericEvent(std::uint8_t extension, std::uint16_t type, std::uint32_t length) {
    Block block{nullptr, 32 + 4 + 4 * std::size_t{length}};
    block.bytes.reset(new unsigned char[block.size]());
    put(block, 0, GENERIC_EVENT);
    put(block, 1, extension);
    put(block, 4, length);
    put(block, 8, type);
    return block;
}

// A pointer event of the extension at a position in 16.16 fixed point.
Block pointerEvent(std::uint16_t type, std::uint32_t length, std::int32_t x, std::int32_t y) {
    Block block = genericEvent(INPUT_OPCODE, type, length);
    put(block, 12, TIME);
    put(block, 24, WINDOW);
    put(block, 44, x);
    put(block, 48, y);
    return block;
}

bool feed(kit::PointerFilter& filter, Block& block, const char* type = "xcb_generic_event_t") {
    qintptr result = 0;
    return filter.nativeEventFilter(QByteArray(type), block.bytes.get(), &result);
}

constexpr std::int32_t fixed(double v) {
    return static_cast<std::int32_t>(v * 65536);
}

TEST(PointerFilterTest, RecordsTheExactPositionOfACompletePointerEvent) {
    kit::PointerFilter filter(INPUT_OPCODE);
    Block motion = pointerEvent(XI_MOTION, 12, fixed(100.5), fixed(-3.25));  // the size of a real one
    EXPECT_FALSE(feed(filter, motion));                                      // Qt goes on to handle it
    QPointF at;
    ASSERT_TRUE(filter.position(WINDOW, TIME, at));
    EXPECT_EQ(at, QPointF(100.5, -3.25));
    EXPECT_FALSE(filter.position(WINDOW + 1, TIME, at));
    EXPECT_FALSE(filter.position(WINDOW, TIME + 1, at));

    // The shortest block that holds the position.
    Block press = pointerEvent(XI_BUTTON_PRESS, 4, fixed(7), fixed(8));
    feed(filter, press);
    ASSERT_TRUE(filter.position(WINDOW, TIME, at));
    EXPECT_EQ(at, QPointF(7, 8));
}

TEST(PointerFilterTest, ReadsNoFurtherThanAShortOrForeignEventReaches) {
    kit::PointerFilter filter(INPUT_OPCODE);
    Block motion = pointerEvent(XI_MOTION, 12, fixed(10), fixed(20));
    feed(filter, motion);

    Block foreign = genericEvent(INPUT_OPCODE + 1, XI_MOTION, 0);
    Block otherType = genericEvent(INPUT_OPCODE, XI_ENTER, 0);
    Block empty = genericEvent(INPUT_OPCODE, XI_MOTION, 0);
    Block short1 = genericEvent(INPUT_OPCODE, XI_MOTION, 3);  // 4 bytes short of the position's end
    Block core = genericEvent(0, 0, 0);
    put(core, 0, MOTION_NOTIFY);
    for (Block* block : {&foreign, &otherType, &empty, &short1, &core}) EXPECT_FALSE(feed(filter, *block));
    Block another = pointerEvent(XI_MOTION, 12, fixed(30), fixed(40));
    feed(filter, another, "windows_generic_MSG");

    // None of them is taken for a pointer event: the position is still the complete event's.
    QPointF at;
    ASSERT_TRUE(filter.position(WINDOW, TIME, at));
    EXPECT_EQ(at, QPointF(10, 20));
}

}  // namespace
