// Timed sequences: waits on scaled time, the next frame and requests; they end with their owner.

#include "engine/entity.h"
#include "engine/request.h"
#include "support.h"

namespace test {
namespace {

class Script : public engine::Behaviour {
public:
    engine::Request<int> request;
    void start() override { startSequence(run()); }

private:
    engine::Sequence run() {
        journal().push_back("begin");
        co_await engine::wait(0.1);
        journal().push_back("waited");
        co_await engine::nextFrame();
        journal().push_back("next frame");
        int v = co_await request;
        journal().push_back("got " + std::to_string(v));
    }
};

class Sequences : public EngineTest {
protected:
    // The journal after each of n frames of dt, as "frame K: line".
    void frames(int n, double dt) {
        for (int i = 0; i < n; ++i) {
            size_t before = journal().size();
            eng().frame(dt);
            ++frame_;
            for (size_t k = before; k < journal().size(); ++k)
                log_.push_back("frame " + std::to_string(frame_) + ": " + journal()[k]);
        }
    }
    int frame_ = 0;
    std::vector<std::string> log_;
};

TEST_F(Sequences, WaitNextFrameAndRequestResumeInTurn) {
    Script& s = entity("S", {0, 0}).addComponent<Script>();
    frames(6, 0.04); // started at 0.04, waits until 0.14: resumed in frame 4
    s.request.complete(5);
    frames(1, 0.04);
    EXPECT_EQ(log_, (std::vector<std::string>{"frame 1: begin", "frame 4: waited", "frame 5: next frame",
                                              "frame 7: got 5"}));
}

TEST_F(Sequences, ASequenceEndsWithItsOwner) {
    engine::Entity& e = entity("S", {0, 0});
    Script& s = e.addComponent<Script>();
    frames(6, 0.04);
    ASSERT_EQ(scene().sequences().count(), 1u);
    engine::Request<int> r = s.request;
    scene().destroy(e);
    r.complete(1);
    frames(2, 0.04);
    EXPECT_EQ(journalIndex("got 1"), -1);
    EXPECT_EQ(scene().sequences().count(), 0u);
}

TEST_F(Sequences, AHiddenOwnerHoldsItsSequenceWhereItIs) {
    engine::Entity& e = entity("S", {0, 0});
    e.addComponent<Script>();
    frames(1, 0.04);
    e.setActive(false);
    frames(10, 0.04);
    EXPECT_EQ(journalIndex("waited"), -1);
    e.setActive(true);
    frames(1, 0.04);
    EXPECT_GE(journalIndex("waited"), 0);
}

TEST_F(Sequences, WaitsCountScaledTimeAndFreezeAtTimeScaleZero) {
    entity("S", {0, 0}).addComponent<Script>();
    frames(1, 0.04);
    eng().time().setTimeScale(0.0f);
    frames(20, 0.1);
    EXPECT_EQ(journalIndex("waited"), -1);
    eng().time().setTimeScale(0.5f);
    frames(1, 0.1); // 0.09 s of scaled time
    EXPECT_EQ(journalIndex("waited"), -1);
    frames(2, 0.1); // 0.19 s
    EXPECT_GE(journalIndex("waited"), 0);
}

} // namespace
} // namespace test
