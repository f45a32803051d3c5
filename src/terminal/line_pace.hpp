// SPDX-License-Identifier: MIT
// How far the terminal's line is behind the program: the bytes written that the
// terminal has not received yet. A serial line's driver counts them (TIOCOUTQ); a
// pseudo-terminal's counts none, but a line set to a speed below 38400 baud, the
// default of a pseudo-terminal (ssh sets the remote one to the speed of the player's
// own line), is also paced here at that speed, ten bits a byte, from the bytes written
// and when. Pure apart from the two functions at the end: the driver's count and the
// time come in.
#pragma once

#include <cstddef>

#include "console/platform.hpp"

namespace morvelis::terminal {

class LinePace {
public:
    // `bits_per_second`: the line's output speed, 0 when not known; `paced`: whether
    // to count the bytes in flight here (the driver does not).
    LinePace(long bits_per_second, bool paced);

    void wrote(std::size_t bytes, MonoTime now);

    // The bytes still on their way: the driver's count or this one's, the larger.
    std::size_t queued(MonoTime now, std::size_t driver_queue) const;
    // What the line carries in a tick of the game's clock; 0 when its speed is unknown.
    std::size_t bytes_per_tick() const { return bytes_per_tick_; }
    // Whether `bytes` written now reach the terminal, after those still on their way,
    // by a tick after `deadline` (the time the next frame is due): a frame that would
    // not is better left out, the next one drawing its cells too, so that the last
    // frame of an animation is on the screen within a tick of its time plus its own
    // bytes. True where the line's speed is not known.
    bool carries_in_time(MonoTime now, std::size_t driver_queue, std::size_t bytes, MonoTime deadline) const;
    // When everything written will have been sent.
    MonoTime sent_at(MonoTime now, std::size_t driver_queue) const;
    // Whether the program must mind the line: its speed is paced here, or its driver
    // still holds bytes.
    bool slow(std::size_t driver_queue) const { return bytes_per_tick_ > 0 && (paced_ || driver_queue > 0); }

private:
    double bytes_per_second_;
    std::size_t bytes_per_tick_;
    bool paced_;
    MonoTime sent_by_{0};  // when the last byte written has left, by this count
};

// The line of the terminal at `fd`: its output speed from termios, paced here when it is
// a pseudo-terminal's below its default speed.
LinePace line_pace_of(int fd);

// The driver's count of bytes not yet sent on the line at `fd` (0 on a pseudo-terminal).
std::size_t driver_queue_of(int fd);

}  // namespace morvelis::terminal
