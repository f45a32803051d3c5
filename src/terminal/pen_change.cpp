// SPDX-License-Identifier: MIT
#include "terminal/pen_change.hpp"

#include <algorithm>
#include <utility>

namespace morvelis::terminal {
namespace {

// "ESC [ params m" alone: a select-graphic-rendition sequence that can be joined with
// the next one.
bool is_plain_sgr(const std::string& s) {
    if (s.size() < 3 || s[0] != '\x1b' || s[1] != '[' || s.back() != 'm') return false;
    return std::all_of(s.begin() + 2, s.end() - 1, [](char c) { return (c >= '0' && c <= '9') || c == ';'; });
}

// Builds a pen change, joining SGR sequences that follow each other: ESC[0m ESC[37m
// ESC[40m is the same as ESC[0;37;40m.
class JoinedSgr {
public:
    void append(const std::string& piece) {
        if (piece.empty()) return;
        if (last_sgr_ != std::string::npos && is_plain_sgr(piece)) {
            out_.pop_back();                                // the 'm'
            if (out_.size() == last_sgr_ + 2) out_ += '0';  // ESC[m is ESC[0m
            out_ += ';';
            out_.append(piece, 2);
            return;
        }
        const std::size_t start = out_.size();
        out_ += piece;
        last_sgr_ = std::string::npos;
        if (is_plain_sgr(piece)) {
            last_sgr_ = start;
        } else if (piece.size() >= 3 && piece.back() == 'm') {
            // A reset like ESC(B ESC[m ends in a plain SGR sequence.
            const std::size_t csi = out_.rfind("\x1b[");
            if (csi != std::string::npos && csi >= start && is_plain_sgr(out_.substr(csi))) last_sgr_ = csi;
        }
    }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
    std::size_t last_sgr_ = std::string::npos;
};

// Switches on what `to` has and `pen` lacks, and sets the colours that differ.
void add_differences(JoinedSgr& out, const TerminalCapabilities& caps, const Pen& pen, const Pen& to) {
    if (to.blink && !pen.blink) out.append(caps.blink);
    if (to.bold && !pen.bold) out.append(caps.bold);
    if (to.reverse && !pen.reverse) out.append(caps.reverse);
    if (to.foreground >= 0 && to.foreground != pen.foreground && caps.foreground) {
        out.append(caps.foreground(to.foreground));
    }
    if (to.background >= 0 && to.background != pen.background && caps.background) {
        out.append(caps.background(to.background));
    }
}

std::string through_reset(const TerminalCapabilities& caps, const Pen& to) {
    JoinedSgr out;
    out.append(caps.reset_attributes);
    add_differences(out, caps, Pen{}, to);
    return out.take();
}

// Without a reset, where the terminal can end each attribute that `to` lacks.
std::optional<std::string> without_reset(const TerminalCapabilities& caps, const Pen& from, const Pen& to) {
    // Nothing but a reset ends bold or goes back to the terminal's default colours.
    if ((from.bold && !to.bold) || (to.foreground < 0 && from.foreground >= 0) ||
        (to.background < 0 && from.background >= 0)) {
        return std::nullopt;
    }
    const bool blink_ends = from.blink && !to.blink;
    const bool reverse_ends = from.reverse && !to.reverse;
    if ((blink_ends && caps.blink_off.empty()) || (reverse_ends && caps.reverse_off.empty()))
        return std::nullopt;
    JoinedSgr out;
    if (blink_ends) out.append(caps.blink_off);
    if (reverse_ends) out.append(caps.reverse_off);
    add_differences(out, caps, from, to);
    return out.take();
}

}  // namespace

std::string pen_change(const TerminalCapabilities& caps, const std::optional<Pen>& from, const Pen& to) {
    if (from && *from == to) return {};
    std::string reset = through_reset(caps, to);
    if (!from) return reset;
    std::optional<std::string> direct = without_reset(caps, *from, to);
    if (direct && direct->size() <= reset.size()) return std::move(*direct);
    return reset;
}

std::optional<Pen> reversed_pen(const Pen& pen, const TerminalCapabilities& caps) {
    if (caps.reverse.empty() || pen.foreground < 0 || pen.background < 0 || pen.bold) return std::nullopt;
    Pen other = pen;
    std::swap(other.foreground, other.background);
    other.reverse = !pen.reverse;
    return other;
}

std::string style_change(const TerminalCapabilities& caps, const std::optional<Style>& from,
                         const Style& to) {
    if (from && *from == to) return {};
    std::string out;
    const bool alt = from && from->alt_charset;
    if ((alt || !from) && !to.alt_charset) out += caps.exit_alt_charset;
    out += pen_change(caps, from ? std::optional<Pen>(from->pen) : std::nullopt, to.pen);
    // A reset may have ended the line-drawing set too; entering it again is harmless.
    if (to.alt_charset && (!alt || !out.empty())) out += caps.enter_alt_charset;
    return out;
}

}  // namespace morvelis::terminal
