// SPDX-License-Identifier: MIT
#include "terminal/line_pace.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <sys/ioctl.h>
#include <termios.h>

#include "console/tick_clock.hpp"

namespace morvelis::terminal {
namespace {

using Seconds = std::chrono::duration<double>;

long speed_in_bits(speed_t speed) {
    static constexpr struct {
        speed_t code;
        long bits;
    } speeds[] = {{B50, 50},       {B75, 75},         {B110, 110},      {B134, 134},     {B150, 150},
                  {B200, 200},     {B300, 300},       {B600, 600},      {B1200, 1200},   {B1800, 1800},
                  {B2400, 2400},   {B4800, 4800},     {B9600, 9600},    {B19200, 19200}, {B38400, 38400},
                  {B57600, 57600}, {B115200, 115200}, {B230400, 230400}};
    for (const auto& s : speeds) {
        if (s.code == speed) return s.bits;
    }
    return 0;
}

}  // namespace

LinePace::LinePace(long bits_per_second, bool paced)
    : bytes_per_second_(static_cast<double>(bits_per_second) / 10.0),
      bytes_per_tick_(static_cast<std::size_t>(bytes_per_second_ / ticks_per_second)),
      paced_(paced && bits_per_second > 0) {}

void LinePace::wrote(std::size_t bytes, MonoTime now) {
    if (!paced_) return;
    sent_by_ = std::max(sent_by_, now) +
               std::chrono::duration_cast<MonoTime>(Seconds(static_cast<double>(bytes) / bytes_per_second_));
}

std::size_t LinePace::queued(MonoTime now, std::size_t driver_queue) const {
    std::size_t counted = 0;
    if (paced_ && sent_by_ > now)
        counted = static_cast<std::size_t>(std::ceil(Seconds(sent_by_ - now).count() * bytes_per_second_));
    return std::max(counted, driver_queue);
}

bool LinePace::carries_in_time(MonoTime now, std::size_t driver_queue, std::size_t bytes,
                               MonoTime deadline) const {
    if (bytes_per_second_ <= 0) return true;
    const double until_deadline = deadline > now ? Seconds(deadline - now).count() * bytes_per_second_ : 0.0;
    return static_cast<double>(queued(now, driver_queue) + bytes) <=
           until_deadline + static_cast<double>(bytes_per_tick_);
}

MonoTime LinePace::sent_at(MonoTime now, std::size_t driver_queue) const {
    if (bytes_per_second_ <= 0) return now;
    return now + std::chrono::duration_cast<MonoTime>(
                     Seconds(static_cast<double>(queued(now, driver_queue)) / bytes_per_second_));
}

LinePace line_pace_of(int fd) {
    termios modes{};
    if (::tcgetattr(fd, &modes) != 0) return LinePace(0, false);
    const long bits = speed_in_bits(::cfgetospeed(&modes));
    // A pseudo-terminal starts at 38400 and its driver counts nothing: below that,
    // someone set the speed of the line behind it. (On a serial line the driver's count
    // and this one agree, and the larger is taken.)
    return LinePace(bits, bits > 0 && bits < 38400);
}

std::size_t driver_queue_of(int fd) {
    int bytes = 0;
    if (::ioctl(fd, TIOCOUTQ, &bytes) != 0 || bytes < 0) return 0;
    return static_cast<std::size_t>(bytes);
}

}  // namespace morvelis::terminal
