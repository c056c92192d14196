#pragma once
// Comforts: the player's options for an easier game, saved in a small file of their own beside the
// settings record (whose stream stays as it is). The app loads them at launch and hands them to the
// behaviours through the engine's services; the settings panel changes and saves them.

#include <optional>
#include <string>
#include <string_view>

namespace lc {

struct Comforts {
    bool tapToggle = false;     // a tap turns the hold on and the next tap turns it off
    bool reducedMotion = false; // gentler camera, fewer particles, no shaking
    bool rubyShapes = false;    // each ruby colour also has its own shape
    bool vibration = true;      // the phone buzzes at a launch and a death (where it can)

    bool operator==(const Comforts&) const = default;

    // The file beside the settings record in a data directory.
    static std::string path(const std::string& directory);
    // The comforts saved in `directory`; defaults when there is no file, and (with a warning) when
    // it cannot be read or is not what we write.
    static Comforts load(const std::string& directory);
    // Replaces the file atomically; false (logged) when it could not be written.
    bool save(const std::string& directory) const;

    std::string toJson() const;
    static std::optional<Comforts> fromJson(std::string_view text, std::string& error);

    // Whether the phone may buzz: reduced motion keeps it still as well.
    bool buzzes() const { return vibration && !reducedMotion; }
    // The share of particles effects emit with these comforts.
    float particleDensity() const { return reducedMotion ? kFewerParticles : 1.0f; }
    // How fast the run's camera closes on the ball, per second.
    float cameraEasing() const { return reducedMotion ? kGentleCamera : kCamera; }

    static constexpr std::size_t kMaxFileBytes = 4096; // the file we write is under 100 bytes
    static constexpr float kFewerParticles = 0.35f;
    static constexpr float kCamera = 3.0f;
    static constexpr float kGentleCamera = 1.8f;
};

// The shape that tells a ruby's colour apart without the colour, one per colour of the six slots
// ("green" a circle, "yellow" a triangle, "red" a square, "blue" a diamond, "purple" a star,
// "cyan" a hexagon); empty for a name outside the table.
std::string_view rubyShape(std::string_view colour);
// The sprite a ruby of this colour shows: its shape picture ("Rubies/Shapes/<shape>") when the
// player asked for shapes and the colour has one, else `plain` (the ruby's own picture).
std::string rubySprite(std::string_view colour, const Comforts* comforts, std::string_view plain);

} // namespace lc
