#pragma once
// A player's hands between the bot's decisions and the game: every press and every release the bot
// decides on reaches the game a reaction time later, drawn per decision from a spread like a
// person's, and a press lasts at least a tap. The draws come from a random source of the hands'
// own, seeded, so a seed plays the same every time and the game's own random draws are left alone.
// With no reaction the hands pass every decision through in the same frame: the exact bot.

#include "core/random.h"

#include <cmath>
#include <cstdint>
#include <deque>

namespace climbbot {

// A reaction time is base + a symmetric spread + a slow tail. By hand (--reaction, --jitter) the
// spread is the sum of two uniform draws within ±jitter and there is no tail. A player's hands use
// the ex-Gaussian shape that simple reaction times are described by: a normal body (base, sigma)
// plus an exponential tail of mean tau, the odd slow press.
struct Reaction {
    float base = 0.0f;   // seconds from a decision to the key; 0: the exact bot
    float jitter = 0.0f; // seconds either side of the base, at the most (two uniform draws)
    float tap = 0.0f;    // the shortest press, seconds
    float sigma = 0.0f;  // standard deviation of a normal body, seconds
    float tau = 0.0f;    // mean of an exponential tail, seconds

    bool on() const { return base > 0.0f || jitter > 0.0f || sigma > 0.0f || tau > 0.0f; }
    // What a player expects of his own hands: the median reaction, near enough (a person learns
    // his usual lag, not the next press's).
    float expected() const { return base + tau * 0.6931f; }
    // How far either side of that his presses commonly land: one standard deviation.
    float spread() const { return std::sqrt(jitter * jitter / 6.0f + sigma * sigma + tau * tau); }
    // A person's hands: simple visual reaction times of young adults, mean 0.235 s (reviews of
    // simple reaction to light give 0.19 to 0.25 s), a body of sd 0.025 s and a tail of 0.045 s
    // (within the ranges published ex-Gaussian fits report: sigma 0.02-0.04 s, tau 0.03-0.06 s);
    // a tap of a tenth of a second. docs/architecture-bot.md gives the sources.
    static Reaction player() { return {0.19f, 0.0f, 0.1f, 0.025f, 0.045f}; }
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
    float normal();

    Reaction reaction_;
    core::Random random_; // its own, never the game's
    float frame_;
    std::deque<Change> coming_;
    bool wished_ = false, key_ = false;
    long long pressedAt_ = 0, lastAt_ = -1;
};

} // namespace climbbot
