#pragma once
// A player's hands between the bot's decisions and the game: every press and every release the bot
// decides on reaches the game a reaction time later, drawn per decision from a spread like a
// player's (a base and a few frames either side), and a press lasts at least a tap. The draws come
// from a random source of the hands' own, seeded, so a seed plays the same every time and the
// game's own random draws are left alone. With no reaction the hands pass every decision through
// in the same frame: the exact bot.

#include "core/random.h"

#include <cstdint>
#include <deque>

namespace climbbot {

struct Reaction {
    float base = 0.0f;   // seconds from a decision to the key; 0: the exact bot
    float jitter = 0.0f; // seconds either side of the base, at the most
    float tap = 0.0f;    // the shortest press, seconds

    bool on() const { return base > 0.0f || jitter > 0.0f; }
    // A player's hands: a fifth of a second to react, three frames either side, a tap of a tenth.
    static Reaction player() { return {0.2f, 0.05f, 0.1f}; }
};

class Hands {
public:
    Hands(Reaction reaction, std::uint64_t seed, float frameSeconds = 1.0f / 60.0f);

    // The bot's decision in frame `frame` (hold or not); gives what the key is in that frame.
    // Frames come in order, one call each.
    bool pass(bool hold, long long frame);
    // Lets go at once and forgets what was on its way (a new run).
    void reset();

private:
    struct Change {
        long long at; // the frame it reaches the key
        bool hold;
    };
    int draw();

    Reaction reaction_;
    core::Random random_; // its own, never the game's
    float frame_;
    std::deque<Change> coming_;
    bool wished_ = false, key_ = false;
    long long pressedAt_ = 0, lastAt_ = -1;
};

} // namespace climbbot
