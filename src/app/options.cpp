#include "app/options.h"

#include "platform/service_client.h"

#include <charconv>

namespace app {

const char* usage() {
    return "usage: lavaclimb [--data-dir DIR] [--cloud-dir DIR] [--scene NAME] [--headless] [--frames N]\n"
           "                 [--seed N] [--input FILE] [--screenshot FILE.png] [--log-level LEVEL]\n"
           "                 [--content-dir DIR] [--update-offer FILE] [--ads-fail] [--sign-in ANSWER]\n"
           "                 [--size WxH] [--record FILE] [--replay FILE] [--verify FILE [--trace OUT]]\n"
           "                 [--services URL]\n"
           "  --headless      run with no window and no sound, N frames of 1/60 s, then print a summary "
           "line\n"
           "  --input FILE    input script: lines 'FRAME POINTER SPACE [X Y]'; POINTER and SPACE are 0 or "
           "1,\n"
           "                  X Y place the pointer in the 1080 x 1920 canvas's units from the top left\n"
           "                  (a line without them keeps the last position); '#' starts a comment\n"
           "  --size WxH      window size in pixels (default 540x960); headless, the size of the screen the\n"
           "                  menus lay out on and of --screenshot\n"
           "  --record FILE   write a run file of this launch (window or headless) when it ends\n"
           "  --replay FILE   play a run file again (headless or in a window) and end as it ended\n"
           "  --verify FILE   replay a run file headless and print what it proves: its scene, the height\n"
           "                  it reached, its coins and frames; or why it is refused, with exit 2 (a\n"
           "                  damaged file, another version of the game or other content, an edited\n"
           "                  input or claimed height). May be given again for more files\n"
           "  --trace OUT     with one --verify: write every frame's entity poses to OUT\n"
           "  --log-level     info, warning, error or off\n"
           "  --update-offer  a JSON offer {\"version\", \"size\", \"completes\", \"frames\"} for the update "
           "check\n"
           "  --ads-fail      every rewarded video fails to load\n"
           "  --sign-in       answer to the sign-in prompt: prompt (drawn, the window's default), yes, or "
           "no\n"
           "                  (the headless default)\n"
           "  --services URL  play online with the game-services server at URL (http:// or https://):\n"
           "                  account, cloud save, leaderboards and achievements; without it they live in\n"
           "                  the local cloud folder (--cloud-dir). Headless, the frames then keep to\n"
           "                  the clock (1/60 s each), so the server's answers come when a player's would\n";
}

namespace {
template <class T> bool parseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
} // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--cloud-dir") {
            if (!value(o.cloudDir)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--input") {
            if (!value(o.input)) return std::nullopt;
        } else if (a == "--record") {
            if (!value(o.record)) return std::nullopt;
        } else if (a == "--replay") {
            if (!value(o.replay)) return std::nullopt;
        } else if (a == "--verify") {
            if (!value(v)) return std::nullopt;
            o.verify.push_back(v);
        } else if (a == "--trace") {
            if (!value(o.trace)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--content-dir") {
            if (!value(o.contentDir)) return std::nullopt;
        } else if (a == "--update-offer") {
            if (!value(o.updateOffer)) return std::nullopt;
        } else if (a == "--services") {
            if (!value(v)) return std::nullopt;
            o.services = platform::normalServerUrl(v, error);
            if (o.services.empty()) return std::nullopt;
        } else if (a == "--ads-fail") {
            o.adsFail = true;
        } else if (a == "--sign-in") {
            if (!value(v)) return std::nullopt;
            if (v == "prompt")
                o.signIn = SignInAnswer::Prompt;
            else if (v == "yes")
                o.signIn = SignInAnswer::Yes;
            else if (v == "no")
                o.signIn = SignInAnswer::No;
            else {
                error = "--sign-in is one of prompt, yes, no";
                return std::nullopt;
            }
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            const size_t x = v.find('x');
            if (x == std::string::npos || !parseNumber(v.substr(0, x), o.width) ||
                !parseNumber(v.substr(x + 1), o.height) || o.width < 16 || o.height < 16 || o.width > 8192 ||
                o.height > 8192) {
                error = "--size needs WIDTHxHEIGHT in pixels, each 16 to 8192";
                return std::nullopt;
            }
        } else if (a == "--log-level") {
            if (!value(o.logLevel)) return std::nullopt;
            o.logLevelGiven = true;
            if (o.logLevel != "info" && o.logLevel != "warning" && o.logLevel != "error" &&
                o.logLevel != "off") {
                error = "--log-level is one of info, warning, error, off";
                return std::nullopt;
            }
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, n) || n < 0) {
                error = "--frames needs a whole number of frames, 0 or more";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, o.seed)) {
                error = "--seed needs a whole number, 0 or more";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    if (!o.record.empty() && !o.replay.empty()) {
        error = "--record and --replay cannot go together";
        return std::nullopt;
    }
    if (!o.replay.empty() && (!o.input.empty() || !o.scene.empty())) {
        error = "--replay plays the run file's own scene and input; leave out --scene and --input";
        return std::nullopt;
    }
    if (!o.verify.empty() && (!o.record.empty() || !o.replay.empty() || !o.input.empty() ||
                              !o.scene.empty() || o.frames || !o.screenshot.empty())) {
        error = "--verify plays each run file's own scene, input and frames; it goes with no --record, "
                "--replay, --input, --scene, --frames or --screenshot";
        return std::nullopt;
    }
    if (!o.trace.empty() && o.verify.size() != 1) {
        error = "--trace goes with exactly one --verify FILE";
        return std::nullopt;
    }
    if (o.headless && !o.frames && o.replay.empty() && o.verify.empty()) {
        error = "--headless needs --frames N";
        return std::nullopt;
    }
    return o;
}

} // namespace app
