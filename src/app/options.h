#pragma once
// The command line of lavaclimb.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// How the sign-in prompt is answered: by the player on the drawn prompt, or always the same way.
enum class SignInAnswer { Prompt, Yes, No };

struct Options {
    std::string dataDir;
    std::string cloudDir;
    std::string scene;
    bool headless = false;
    std::optional<long long> frames;
    std::uint64_t seed = 1;
    std::string input;
    std::string screenshot;
    std::string logLevel = "info";
    bool logLevelGiven = false; // --log-level was on the command line
    std::string contentDir;
    std::string updateOffer;            // an update offer file for the local in-app update
    std::string services;               // --services: the game-services server; empty: the local folder
    bool adsFail = false;               // every rewarded video fails to load
    std::optional<SignInAnswer> signIn; // unset: the prompt in a window, "no" headless
    std::string record;                 // --record: the run file to write at the end
    std::string replay;                 // --replay: the run file to play
    std::vector<std::string> verify;    // --verify: run files to prove by replaying them
    std::string trace;                  // --trace: every verified frame's poses, to this file
    int width = 540; // --size: the window's first size, and the headless screen and screenshot's
    int height = 960;
    bool help = false;
};

// Parses argv; on a bad flag returns nothing and sets error to one line saying why.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
const char* usage();

} // namespace app
