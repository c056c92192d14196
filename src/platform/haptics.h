#pragma once
// Haptics: a short buzz of the phone at moments the player feels, where the device can buzz.

namespace platform {

enum class Buzz { Launch, Death };

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void buzz(Buzz kind) = 0;
};

} // namespace platform
