#include "engine/audio/register.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_field.h"
#include "engine/audio/mixer.h"
#include "engine/registry.h"

namespace engine {

void FieldIO<ClipHandle>::read(const nlohmann::json& j, ClipHandle& out, LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string()) ctx.fail("expected a sound path, got " + engine::brief(j));
    out = Resources::clip(j.get<std::string>());
    if (!out)
        Resources::reportMissing(j.get<std::string>());
    else
        Audio::preload(*out); // an object made mid-climb has its sounds read with it, not at their first play
}

void registerAudio(Registry& r) {
    r.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .custom("group", [](AudioSource& s, const nlohmann::json& j, LoadContext& ctx) {
            FieldIO<std::string>::read(j, s.group, ctx);
            if (!AudioMixer().has(s.group)) ctx.fail("the mixer groups are \"Sounds\" and \"Musics\"");
        });
}

} // namespace engine
