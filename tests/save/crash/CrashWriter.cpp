// Writes random fields of a save file in an endless loop, as fast as it can, until it is
// killed. The crash test kills it at random moments and checks the file after each kill.
// Usage: crash_writer <save file> <seed> [<save, 0 to 2>]

#include "CrashFields.h"
#include "save/SaveImage.h"

#include <cstdio>
#include <cstdlib>
#include <random>

int main(int argc, char* argv[]) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <save file> <seed> [<save, 0 to 2>]\n", argv[0]);
        return 2;
    }
    SaveImage image;
    if (image.Open(argv[1]) != SaveError::None) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    image.chooseSave(argc == 4 ? std::atoi(argv[3]) : 0);
    std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
    const auto pick = [&random](int below) {
        return std::uniform_int_distribution<int>(0, below - 1)(random);
    };
    const auto byte = [&]() { return static_cast<std::uint8_t>(pick(256)); };

    for (long written = 0;; ++written) {
        const int member = SaveLayout::memberOffset(pick(SaveLayout::MemberCount));
        SaveError error = SaveError::None;
        switch (pick(5)) {
        case 0: {
            const auto field = CrashFields::PerMember[static_cast<std::size_t>(pick(2))];
            error =
                image.WriteWord(field.at(member).offset, static_cast<std::int16_t>(pick(65536)));
            break;
        }
        case 1: {
            const auto field = CrashFields::PerMember[static_cast<std::size_t>(2 + pick(3))];
            error = image.WriteByte(field.at(member).offset, byte());
            break;
        }
        case 2: {
            const BytePatch classCodes[] = {{SaveLayout::ClassStage.at(member).offset, byte()},
                                            {SaveLayout::ClassPath.at(member).offset, byte()},
                                            {SaveLayout::ClassStageTag.at(member).offset, byte()}};
            error = image.WriteTogether(classCodes);
            break;
        }
        case 3: {
            const int slot = 1 + pick(SaveLayout::SpellSlotCount);
            const BytePatch spell[] = {
                {SaveLayout::spellSlotId(slot).at(member).offset, byte()},
                {SaveLayout::spellSlotTarget(slot).at(member).offset, byte()}};
            error = image.WriteTogether(spell);
            break;
        }
        default: {
            const std::uint8_t money[] = {byte(), byte(), byte()};
            error = image.WriteBytes(CrashFields::Money.offset, money);
            break;
        }
        }
        if (error != SaveError::None) {
            std::fprintf(stderr, "write %ld failed\n", written);
            return 1;
        }
        if (written == 0) {
            // The test waits for this before it starts the clock towards the kill.
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        }
    }
}
