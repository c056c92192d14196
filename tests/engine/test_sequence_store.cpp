// Where sequence frames live: a scene's store hands finished frames out again, frames of every size
// find their way back, and neither a cancelled sequence nor one kept past its scene leaks or
// touches freed memory (the sanitized build runs these too).

#include "engine/entity.h"
#include "engine/scene.h"
#include "engine/sequence_store.h"
#include "support.h"

#include <array>
#include <memory>

namespace test {
namespace {

// Pauses, then counts a stop; a fresh pause each time, as a rail does at every stop.
class Stopper : public engine::Behaviour {
public:
    int stops = 0;
    std::shared_ptr<int> held = std::make_shared<int>(0); // a frame's local keeps a copy

    engine::Sequence pause(double seconds) {
        std::shared_ptr<int> mine = held;
        co_await engine::wait(seconds);
        ++stops;
    }
    engine::Sequence bigPause(double seconds) {
        std::array<char, 4096> scratch{};
        co_await engine::wait(seconds);
        stops += scratch[static_cast<size_t>(stops) % scratch.size()] + 1;
    }
};

engine::Sequence looseSequence(int& ran) {
    co_await engine::nextFrame();
    ++ran;
}

class SequenceStoreTest : public EngineTest {
protected:
    Stopper& stopper() { return entity("S", {0, 0}).addComponent<Stopper>(); }
    engine::SequenceStore& store() { return scene().sequenceStore(); }
};

TEST_F(SequenceStoreTest, AFinishedFrameIsHandedOutAgain) {
    Stopper& s = stopper();
    begin();
    const size_t madeBefore = store().blocksMade();
    for (int i = 0; i < 20; ++i) {
        s.startSequence(s.pause(0.05));
        run(5, 0.02);
    }
    EXPECT_EQ(s.stops, 20);
    EXPECT_EQ(store().blocksMade(), madeBefore + 1);
    EXPECT_EQ(store().blocksOut(), 0u);
    EXPECT_EQ(store().blocksSpare(), madeBefore + 1);
}

TEST_F(SequenceStoreTest, FramesGetTheSmallestBlockThatHoldsThemAndHugeOnesTheHeap) {
    struct Case {
        size_t bytes, block;
    };
    for (Case c : {Case{1, 128}, Case{112, 128}, Case{113, 256}, Case{496, 512}, Case{1008, 1024},
                   Case{2032, 2048}, Case{2033, 0}, Case{100000, 0}})
        EXPECT_EQ(engine::SequenceStore::blockSizeFor(c.bytes), c.block) << c.bytes;

    Stopper& s = stopper();
    begin();
    const size_t made = store().blocksMade();
    s.startSequence(s.bigPause(0.05));
    EXPECT_EQ(store().blocksOut(), 0u); // a 4 KiB frame is the heap's
    run(5, 0.02);
    EXPECT_EQ(s.stops, 1);
    EXPECT_EQ(store().blocksMade(), made);
}

TEST_F(SequenceStoreTest, ASequenceCancelledMidWayGivesItsFrameBackAndEndsItsLocals) {
    engine::Entity& e = entity("S", {0, 0});
    Stopper& s = e.addComponent<Stopper>();
    std::weak_ptr<int> local = s.held;
    begin();
    s.startSequence(s.pause(10.0));
    run(3, 0.02);
    ASSERT_EQ(store().blocksOut(), 1u);
    EXPECT_EQ(local.use_count(), 2); // the behaviour's and the waiting frame's
    scene().destroy(e);
    run(2, 0.02);
    EXPECT_EQ(store().blocksOut(), 0u);
    EXPECT_EQ(store().blocksSpare(), store().blocksMade());
    EXPECT_TRUE(local.expired());
}

TEST_F(SequenceStoreTest, ASequenceThatIsNoComponentsUsesTheHeap) {
    begin();
    int ran = 0;
    const size_t made = store().blocksMade();
    Stopper& s = stopper();
    s.startSequence(looseSequence(ran));
    // A lambda's first argument is its closure (which here captures nothing, as it ends at once).
    s.startSequence([](int& count) -> engine::Sequence {
        co_await engine::nextFrame();
        ++count;
    }(ran));
    EXPECT_EQ(store().blocksOut(), 0u);
    run(2, 0.02);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(store().blocksMade(), made);
}

TEST_F(SequenceStoreTest, AComponentOffAnyEntityUsesTheHeap) {
    Stopper loose;
    engine::Sequence seq = loose.pause(1.0); // never started: only made and destroyed
    EXPECT_EQ(store().blocksOut(), 0u);
}

TEST_F(SequenceStoreTest, ASceneTornDownFreesItsStoreAndAFrameKeptPastItIsStillSafe) {
    engine::Sequence kept;
    {
        engine::Scene other(eng(), "Other");
        Stopper& s = other.createEntity("S").addComponent<Stopper>();
        other.runStarts();
        other.sequences().start(s.pause(1.0), s.lifetime(), [] { return true; });
        kept = s.pause(2.0); // made from the scene's store, never started
        EXPECT_EQ(other.sequenceStore().blocksOut(), 2u);
        other.advanceSequences(0.5, 1);
    }
    // The scene, its entity and its store's spare blocks are gone; the kept frame goes now.
    kept = engine::Sequence{};
    SUCCEED();
}

TEST_F(SequenceStoreTest, AStoreGoneBeforeItsBlocksFreesTheLastWithThem) {
    void* a = nullptr;
    void* b = nullptr;
    {
        engine::SequenceStore own;
        a = own.allocate(40);
        b = own.allocate(300);
        void* c = own.allocate(40);
        engine::SequenceStore::release(c);
        EXPECT_EQ(own.blocksOut(), 2u);
        EXPECT_EQ(own.blocksSpare(), 1u);
        EXPECT_EQ(own.allocate(40), c); // the same block again
        engine::SequenceStore::release(c);
    }
    engine::SequenceStore::release(a);
    engine::SequenceStore::release(b);
    engine::SequenceStore::release(nullptr);
    SUCCEED();
}

} // namespace
} // namespace test
