/*
 * Tests the save layer through the Qt test framework: each test builds a save file with
 * SaveFixture, opens it with SaveImage and checks the file's bytes afterwards, built independently
 * with fixChecksum or expectedAfter. Many tests open through faultyOpener with a shared FaultPlan,
 * which counts the check, read, write and flush calls on the file. The plan can also fail one
 * chosen call or run a hook after the flush, standing in for another program. The static_asserts
 * pin the record layout and the three 2048-byte saves at compile time, so a layout change breaks
 * the build before any test runs. A test that writes into saves 2 or 3 must call chooseSave after
 * Open and before the write.
 */
#include "DataTable.h"
#include "FaultyFile.h"
#include "SaveFixture.h"
#include "SyntheticSave.h"
#include "save/SaveImage.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace SaveLayout;

// The member records lie 255 bytes apart, not 256.
static_assert(Level.at(memberOffset(2)).offset == 904);
// HeroCode lies two bytes after Level in every record, as 906 - 904 shows for member 3.
static_assert(HeroCode.at(memberOffset(2)).offset == 906);
// end() is offset plus width, so MaxMP is two bytes wide: 1021 and 1022.
static_assert(MaxMP.at(memberOffset(2)).offset == 1021 && MaxMP.at(memberOffset(2)).end() == 1023);
// The twelve slot ids lie side by side, and the targets follow them, twelve bytes on. For member
// 1, slot 1 is {485, 497}, so slot 12's id is 496, just before slot 1's target. Member 2 adds 255,
// giving 751 and 752.
static_assert(spellSlotId(12).at(memberOffset(1)).offset == 751);
static_assert(spellSlotTarget(1).at(memberOffset(1)).offset == 752);
// The last member's last field still lies inside the checksummed region, so every member write
// must move the checksum.
static_assert(MaxMP.at(memberOffset(2)).end() <= ChecksumRegion.end());
// The saves lie at 0x000, 0x800 and 0x1000; an 8 KiB file's last 2048 bytes are none.
static_assert(saveStart(1) == 0x800 && saveStart(2) == 0x1000);
// savesHeldIn counts whole 2048-byte saves, capped at three. 4095 bytes hold one, 6144 hold three,
// and 8192 still hold three.
static_assert(savesHeldIn(2047) == 0 && savesHeldIn(2048) == 1 && savesHeldIn(4095) == 1 &&
              savesHeldIn(4096) == 2 && savesHeldIn(6144) == 3 && savesHeldIn(8192) == 3);

namespace {

// Which SaveImage entry point writeAs calls for a table row.
enum class Write { Byte, Word, Bytes, Change };

// QFile::encodeName turns the QString into the local 8-bit encoding, so a non-ASCII fixture path
// reaches std::filesystem as the system names it.
std::filesystem::path pathOf(const SaveFixture& fixture) {
    return std::filesystem::path(QFile::encodeName(fixture.path()).toStdString());
}

// Byte uses value[0] only. Word builds a little-endian int16 from value[0] and value[1], so {0xE7,
// 0x03} becomes 999. Change writes two bytes as a slot-level change for member offset 0. Bytes
// writes the whole array. Rows must therefore give at least as many bytes as their kind reads.
SaveError writeAs(SaveImage& image, Write kind, int offset, const QByteArray& value) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(value.constData());
    switch (kind) {
    case Write::Byte:
        return image.WriteByte(offset, data[0]);
    case Write::Word:
        return image.WriteWord(offset, static_cast<std::int16_t>(data[0] | data[1] << 8));
    case Write::Change:
        // write() returns a WriteOutcome; only its error is compared here. The field is built on
        // the spot as two bytes at `offset`.
        return image.write(SaveChange().slot({offset, 2}, {data[0], data[1]}), 0).error;
    case Write::Bytes:
        break;
    }
    // The Bytes case breaks out of the switch to reach this shared return, which takes the array's
    // full length.
    return image.WriteBytes(offset, std::span(data, static_cast<std::size_t>(value.size())));
}

// The fixture with a game in every save: Duran, Kevin, Hawk in save 1, others in 2 and 3.
void putGamesInSaves2And3(SaveFixture& fixture) {
    // Indices 1 and 2 are saves 2 and 3, so a write into any save can be checked against two
    // others that hold games.
    fixture.putGame(1, {3, 0, 5});
    fixture.putGame(2, {1, 4, 0});
}

// `image` with `bytes` put at `offset` of save `save`, and that save's checksum made right.
QByteArray expectedAfter(QByteArray image, int save, int offset, const QByteArray& bytes) {
    // `offset` is within the save; adding saveStart gives the file offset. Offset 374 in save 2
    // becomes 0x800 + 374 = 2422. Only that save's checksum is recomputed.
    image.replace(saveStart(save) + offset, bytes.size(), bytes);
    SaveFixture::fixChecksum(image, save);
    return image;
}

} // namespace

// Each `_data` slot fills the table that QTest runs its namesake with, one row at a time.
class TestSaveImage : public QObject {
    Q_OBJECT

private slots:
    void checksumOfRegion_data();
    void checksumOfRegion();
    void checksummedWrite_data();
    void checksummedWrite();
    void writeTogether_data();
    void writeTogether();
    void writeTogetherRefused();
    void changeGoesToMemberGivenAtWriting_data();
    void changeGoesToMemberGivenAtWriting();
    void readBytes();
    void refusedWrite_data();
    void refusedWrite();
    void changeExpectsBytes_data();
    void changeExpectsBytes();
    void openNeverCreatesOrTruncates_data();
    void openNeverCreatesOrTruncates();
    void readOnlyFileIsRefused();
    void injectedFault_data();
    void injectedFault();
    void writeIsSixCallsOnTheFile();
    void fileReplacedOrDeletedBehindOurBack_data();
    void fileReplacedOrDeletedBehindOurBack();
    void otherProgramsChangesAreKept();
    void setGoesIntoTheChosenSaveOnly_data();
    void setGoesIntoTheChosenSaveOnly();
    void savesTheFileDoesNotHoldAreNeverWritten_data();
    void savesTheFileDoesNotHoldAreNeverWritten();
    void partyCheckAndReadBackPerSave_data();
    void partyCheckAndReadBackPerSave();
    void putSaveReplacesOneSaveWhole();
};

// `stored` holds the two checksum bytes as the file keeps them, low byte first. A fill of 0xFF
// overflows the 16-bit sum.
void TestSaveImage::checksumOfRegion_data() {
    const DataTable<int, QByteArray> row("fill", "stored");
    row("all zero", 0x00, bytesOf({0x00, 0x00}));
    row("all 0xFF wraps", 0xFF, bytesOf({0x72, 0x86}));
    row("all 0x01", 0x01, bytesOf({0x8E, 0x07}));
}

// QByteArray::fill(ch, size) also resizes the array, so the file written back is exactly one save
// long, all 0xAA. The checksum field starts as 0xAA too. The test therefore shows that
// UpdateChecksum reads neither those bytes nor the old checksum.
void TestSaveImage::checksumOfRegion() {
    QFETCH(int, fill);
    QFETCH(QByteArray, stored);
    SaveFixture fixture;
    QByteArray image = fixture.bytes();
    // Bytes outside the region must not count: make them loud (the marker aside).
    image.fill(static_cast<char>(0xAA), SlotSize);
    // The marker is restored so that Open and UpdateChecksum accept the save; every other byte
    // outside the region stays 0xAA.
    image.replace(SlotMarker.offset, SlotMarker.width, "exist");
    image.replace(ChecksumRegion.offset, ChecksumRegion.width,
                  QByteArray(ChecksumRegion.width, static_cast<char>(fill)));
    fixture.setBytes(image);

    SaveImage save;
    QCOMPARE(save.Open(pathOf(fixture)), SaveError::None);
    QCOMPARE(save.UpdateChecksum(), SaveError::None);
    QCOMPARE(fixture.bytes().mid(SlotChecksum.offset, 2), stored);
}

// Offsets are within save 1, which starts at file offset 0, so they index the file directly. The
// 2046 and 2047 rows write into the checksum itself. The write succeeds, but the checksum then
// replaces the value, so it goes unchecked.
void TestSaveImage::checksummedWrite_data() {
    const DataTable<Write, int, QByteArray, QByteArray> row(
        "kind", "offset", "value",
        "expected" // what the field holds afterwards; empty: unchecked
    );

    const QByteArray money1M = bytesOf({0x40, 0x42, 0x0F});
    const QByteArray money1234567 = bytesOf({0x87, 0xD6, 0x12});
    row("byte in region", Write::Byte, 374, bytesOf({40}), bytesOf({40}));
    row("byte below region", Write::Byte, 100, bytesOf({0x5A}), bytesOf({0x5A}));
    row("last byte of region", Write::Byte, 2045, bytesOf({0}), bytesOf({0}));
    row("byte at 2046 is overwritten", Write::Byte, 2046, bytesOf({1}), QByteArray());
    row("byte at 2047 is overwritten", Write::Byte, 2047, bytesOf({1}), QByteArray());
    // -1 is stored as FF FF; 999 is 0x03E7, stored as E7 03.
    row("word -1", Write::Word, 370, bytesOf({0xFF, 0xFF}), bytesOf({0xFF, 0xFF}));
    row("word 999", Write::Word, 509, bytesOf({0xE7, 0x03}), bytesOf({0xE7, 0x03}));
    row("member 3 level", Write::Byte, Level.at(memberOffset(2)).offset, bytesOf({98}),
        bytesOf({98}));
    row("member 3 max MP", Write::Word, MaxMP.at(memberOffset(2)).offset, bytesOf({0xE7, 0x03}),
        bytesOf({0xE7, 0x03}));
    // Money is three bytes, low first: 0x0F4240 is 1,000,000 and 0x12D687 is 1,234,567.
    row("money 1,000,000", Write::Bytes, Luc.offset, money1M, money1M);
    row("money 1,234,567", Write::Bytes, Luc.offset, money1234567, money1234567);
}

void TestSaveImage::checksummedWrite() {
    QFETCH(Write, kind);
    QFETCH(int, offset);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, expected);
    SaveFixture fixture;
    const QByteArray before = fixture.bytes();

    SaveImage save;
    QCOMPARE(save.Open(pathOf(fixture)), SaveError::None);
    QCOMPARE(writeAs(save, kind, offset, value), SaveError::None);

    // Beyond the field's value, the test checks that the checksum is right and that no other byte
    // moved.
    const QByteArray after = fixture.bytes();
    QVERIFY(SaveFixture::checksumValid(after));
    if (!expected.isEmpty()) {
        QCOMPARE(after.mid(offset, expected.size()), expected);
    }
    // changedOffsets lists every offset where the two images differ. Each must lie in the written
    // field or in the two checksum bytes.
    for (int changed : SaveFixture::changedOffsets(before, after)) {
        const bool inField = changed >= offset && changed < offset + value.size();
        const bool inChecksum = changed >= SlotChecksum.offset && changed < SlotChecksum.end();
        QVERIFY2(inField || inChecksum,
                 qPrintable(QStringLiteral("offset %1 changed").arg(changed)));
    }
    // A write never grows or shrinks the file.
    QCOMPARE(after.size(), before.size());
}

// Offsets and values pair by index. The empty row writes no patch, yet must still put the stale
// checksum right.
void TestSaveImage::writeTogether_data() {
    const DataTable<QList<int>, QByteArray> row("offsets", "values");

    row("class of member 2", {652, 653, 644}, bytesOf({1, 1, 7}));
    row("spell slot 1 of member 1", {485, 497}, bytesOf({19, 0}));
    row("spell slot 12 of member 3", {1006, 1018}, bytesOf({232, 3}));
    // Both patches name the same byte; the file must hold the second value, 2.
    row("same byte twice: the last wins", {374, 374}, bytesOf({1, 2}));
    row("nothing: checksum only", {}, QByteArray());
}

// All the bytes and the checksum reach the file in one write call, so no failure or crash
// can leave some of them written and others not.
void TestSaveImage::writeTogether() {
    QFETCH(QList<int>, offsets);
    QFETCH(QByteArray, values);
    SaveFixture fixture;
    QByteArray before = fixture.bytes();
    // Clearing the checksum's low byte makes it wrong, so even the empty row must change the file.
    // `expected` gets a correct checksum from fixChecksum.
    before[SlotChecksum.offset] = 0; // a stale checksum is put right as well
    fixture.setBytes(before);
    std::vector<BytePatch> patches;
    QByteArray expected = before;
    for (qsizetype i = 0; i < offsets.size(); ++i) {
        const auto value = static_cast<std::uint8_t>(values[i]);
        patches.push_back({offsets[i], value});
        expected[offsets[i]] = static_cast<char>(value);
    }
    SaveFixture::fixChecksum(expected);

    // The plan is shared with the opener, so the counts can be read after the write. A default
    // plan lets every call through.
    auto plan = std::make_shared<FaultPlan>();
    SaveImage save(faultyOpener(plan));
    QCOMPARE(save.Open(pathOf(fixture)), SaveError::None);
    QCOMPARE(save.WriteTogether(patches), SaveError::None);
    QCOMPARE(fixture.bytes(), expected);
    // Exactly one write call and one flush carry all the patches and the checksum.
    QCOMPARE(plan->writes, 1);
    QCOMPARE(plan->flushes, 1);
}

// Refusals happen before the file is touched. Without Open the result is NotOpen. One patch
// outside the slot refuses the whole batch, even though its first patch is valid, and so does a
// negative offset.
void TestSaveImage::writeTogetherRefused() {
    SaveFixture fixture;
    const QByteArray before = fixture.bytes();
    const BytePatch oneOutside[] = {{485, 19}, {SlotSize, 0}};
    const BytePatch inside[] = {{485, 19}, {497, 0}};
    SaveImage save;
    QCOMPARE(save.WriteTogether(inside), SaveError::NotOpen);
    QCOMPARE(save.Open(pathOf(fixture)), SaveError::None);
    QCOMPARE(save.WriteTogether(oneOutside), SaveError::OutsideSlot);
    const BytePatch negative[] = {{-1, 0}};
    QCOMPARE(save.WriteTogether(negative), SaveError::OutsideSlot);
    // None of the refused batches wrote a byte, not even the valid first patch.
    QCOMPARE(fixture.bytes(), before);
}

void TestSaveImage::changeGoesToMemberGivenAtWriting_data() {
    const DataTable<int> row("member");
    row("member 1", 0);
    row("member 2", 1);
    row("member 3", 2);
}

// A change is made before anyone knows which member it is for: its record bytes go to the
// member given when it is written, its slot bytes (the money) where they are, all in one
// checksummed write.
void TestSaveImage::changeGoesToMemberGivenAtWriting() {
    // The row's member index becomes a record offset through memberOffset; member 3 sits 510 bytes
    // past member 1.
    QFETCH(int, member);
    SaveFixture fixture;
    auto plan = std::make_shared<FaultPlan>();
    SaveImage save(faultyOpener(plan));
    QCOMPARE(save.Open(pathOf(fixture)), SaveError::None);
    const QByteArray before = fixture.bytes();
    // member() fields are relative to a record; slot() fields are absolute within the save. The
    // money bytes {0x40, 0xE2, 0x01} read low first as 123,456.
    const SaveChange change = SaveChange()
                                  .member(MaxHP, {lowByte(999), highByte(999)})
                                  .member(Level, {41})
                                  .slot(Luc, {0x40, 0xE2, 0x01});

    // The second argument picks the record that the member() fields land in.
    QCOMPARE(save.write(change, memberOffset(member)).error, SaveError::None);
    const QByteArray after = fixture.bytes();
    const int at = memberOffset(member);
    QCOMPARE(after.mid(MaxHP.at(at).offset, 2), bytesOf({0xE7, 0x03}));
    QCOMPARE(int(after[Level.at(at).offset]), 41);
    QCOMPARE(after.mid(Luc.offset, 3), bytesOf({0x40, 0xE2, 0x01}));
    // Only the six bytes of the change differ, apart from the checksum, which checksumValid
    // covers.
    QVERIFY(onlyChanged(before, after,
                        {MaxHP.at(at).offset, MaxHP.at(at).offset + 1, Level.at(at).offset,
                         Luc.offset, Luc.offset + 1, Luc.offset + 2}));
    QVERIFY(SaveFixture::checksumValid(after));
    // Record bytes and slot bytes of one change still take a single write call.
    QCOMPARE(plan->writes, 1);
}

// A read with no file open returns NotOpen and leaves the buffer as it was. A zero-length read
// succeeds and touches nothing. Offset 1 returns the marker's bytes 1 to 3. A read running past
// byte 2047 is refused whole.
void TestSaveImage::readBytes() {
    SaveFixture fixture;
    SaveImage save;
    std::array<std::uint8_t, 3> buffer{7, 7, 7};
    QCOMPARE(save.ReadBytes(0, buffer), SaveError::NotOpen);
    QCOMPARE(buffer, (std::array<std::uint8_t, 3>{7, 7, 7}));

    QCOMPARE(save.Open(pathOf(fixture)), SaveError::None);
    QCOMPARE(save.ReadBytes(0, std::span(buffer).first(0)), SaveError::None);
    QCOMPARE(buffer, (std::array<std::uint8_t, 3>{7, 7, 7}));

    QCOMPARE(save.ReadBytes(1, buffer), SaveError::None);
    QCOMPARE(buffer, (std::array<std::uint8_t, 3>{'x', 'i', 's'}));
    QCOMPARE(save.ReadBytes(SlotSize - 1, buffer), SaveError::OutsideSlot);
}

// fileSize 8192 holds all three saves, and 2000 is shorter than one. inPlace is written over the
// open file, so the marker goes missing after Open. The 4096-byte 'x' row replaces the first half
// of an 8192-byte image, so the file keeps its size.
void TestSaveImage::refusedWrite_data() {
    const DataTable<bool, int, QByteArray, Write, int, SaveError> row(
        "open", "fileSize",
        "inPlace", // written over the open file, from offset 0
        "kind", "offset", "error");
    const QByteArray none;
    row("no file open", false, 8192, none, Write::Byte, Strength.offset, SaveError::NotOpen);
    row("negative offset", true, 8192, none, Write::Byte, -1, SaveError::OutsideSlot);
    row("behind the slot", true, 8192, none, Write::Byte, 2048, SaveError::OutsideSlot);
    row("word across the slot's end", true, 8192, none, Write::Word, 2047, SaveError::OutsideSlot);
    row("file shorter than the slot", true, 2000, none, Write::Byte, Strength.offset,
        SaveError::TooShort);
    row("empty file", true, 0, none, Write::Word, CurrentHP.offset, SaveError::TooShort);
    row("marker overwritten in place", true, 8192, QByteArray("XXXXX"), Write::Word,
        CurrentHP.offset, SaveError::NoSlotMarker);
    row("non-save copied in place, money", true, 8192, QByteArray(8192, 'x'), Write::Bytes,
        Luc.offset, SaveError::NoSlotMarker);
    row("non-save copied in place, a change", true, 8192, QByteArray(4096, 'x'), Write::Change,
        Luc.offset, SaveError::NoSlotMarker);
}

void TestSaveImage::refusedWrite() {
    QFETCH(bool, open);
    QFETCH(int, fileSize);
    QFETCH(QByteArray, inPlace);
    QFETCH(Write, kind);
    QFETCH(int, offset);
    QFETCH(SaveError, error);
    SaveFixture fixture(fileSize);

    SaveImage save;
    if (open) {
        QCOMPARE(save.Open(pathOf(fixture)), SaveError::None);
    }
    if (!inPlace.isEmpty()) {
        QByteArray image = fixture.bytes();
        fixture.setBytes(image.replace(0, inPlace.size(), inPlace));
    }
    const QByteArray before = fixture.bytes();
    QCOMPARE(writeAs(save, kind, offset, bytesOf({1, 2})), error);
    // For the OutsideSlot rows the file itself is sound, so UpdateChecksum, which names no offset,
    // succeeds. Since the file must still equal `before`, the fixture's checksum has to be right
    // already. The other rows refuse the checksum update for the same reason as the write.
    QCOMPARE(save.UpdateChecksum(), error == SaveError::OutsideSlot ? SaveError::None : error);
    QCOMPARE(fixture.bytes(), before);
}

void TestSaveImage::changeExpectsBytes_data() {
    const DataTable<int, SaveError> row("expectedStrength", "error");
    // The Strength byte of a freshly made image. The fixture holds it too; adding one modulo 256
    // always differs, so 255 becomes 0.
    const int strength = static_cast<std::uint8_t>(SaveFixture::makeImage(8192)[Strength.offset]);
    row("the slot holds what is expected", strength, SaveError::None);
    row("another value there", (strength + 1) % 256, SaveError::NotAsExpected);
}

// A change that expects bytes (an undo) is checked in the read it patches: refused there,
// nothing is written, and that read is given back; allowed, it costs what any Set does.
void TestSaveImage::changeExpectsBytes() {
    QFETCH(int, expectedStrength);
    QFETCH(SaveError, error);
    SaveFixture fixture;
    auto plan = std::make_shared<FaultPlan>();
    SaveImage save(faultyOpener(plan));
    QCOMPARE(save.Open(pathOf(fixture)), SaveError::None);
    const QByteArray before = fixture.bytes();

    // The expectation names an absolute offset; member offset 0 puts Strength in member 1, so both
    // refer to the same byte.
    const WriteOutcome outcome =
        save.write(SaveChange()
                       .member(Strength, {40})
                       .expect(Strength.offset, static_cast<std::uint8_t>(expectedStrength)),
                   0);
    QCOMPARE(outcome.error, error);
    // The slot read is given back whether the expectation held or not.
    QVERIFY(outcome.before);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(outcome.before->data()), SlotSize),
             before.first(SlotSize));
    if (error != SaveError::None) {
        QCOMPARE(fixture.bytes(), before);
        // Refused after one read: no write, so the file is unchanged.
        QCOMPARE(plan->reads, 1);
        QCOMPARE(plan->writes, 0);
        return;
    }
    QCOMPARE(fixture.bytes()[Strength.offset], char(40));
    // Checking the expectation costs no extra call beyond the usual six.
    QCOMPARE(plan->checks + plan->reads + plan->writes + plan->flushes, 6);
}

// A missing folder is NotFound like a missing name. "." is the fixture folder itself, hence
// NotAFile.
void TestSaveImage::openNeverCreatesOrTruncates_data() {
    const DataTable<QString, SaveError> row("name", "error");
    row("existing save", QStringLiteral("Kelmar.srm"), SaveError::None);
    row("missing name", QStringLiteral("Dovrin3.srm"), SaveError::NotFound);
    row("missing folder", QStringLiteral("nowhere/Dovrin3.srm"), SaveError::NotFound);
    row("folder", QStringLiteral("."), SaveError::NotAFile);
}

void TestSaveImage::openNeverCreatesOrTruncates() {
    QFETCH(QString, name);
    QFETCH(SaveError, error);
    SaveFixture fixture;
    const QByteArray before = fixture.bytes();
    // Listed before Open, so any file that Open created would show up in the comparison.
    const QStringList listed =
        QDir(fixture.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QString path = QDir(fixture.folder()).filePath(name);

    SaveImage save;
    QCOMPARE(save.Open(std::filesystem::path(QFile::encodeName(path).toStdString())), error);
    // IsOpen only after success; Close on a save that never opened leaves it closed.
    QCOMPARE(save.IsOpen(), error == SaveError::None);
    save.Close();
    QVERIFY(!save.IsOpen());

    QCOMPARE(fixture.bytes(), before);
    QCOMPARE(QDir(fixture.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), listed);
}

void TestSaveImage::readOnlyFileIsRefused() {
    SaveFixture fixture;
    const QByteArray before = fixture.bytes();
    // The probe shows whether the permission bits bind this user; if it still opens for writing,
    // the refusal cannot be shown here.
    QVERIFY(QFile::setPermissions(fixture.path(), QFile::ReadOwner | QFile::ReadGroup));
    QFile probe(fixture.path());
    if (probe.open(QIODevice::ReadWrite)) {
        QSKIP("permission bits do not stop this user from writing (root); the window tests "
              "inject the refusal instead");
    }

    SaveImage save;
    // An open that needs write access is refused and leaves nothing open.
    QCOMPARE(save.Open(pathOf(fixture)), SaveError::AccessDenied);
    QVERIFY(!save.IsOpen());
    QCOMPARE(fixture.bytes(), before);
}

// Each fault row runs four times: one byte or three together, in save 1 or save 3. `partial` makes
// the failing write store part of its data, yet `changed` false requires the file to end wholly as
// before. Faults on the second read or second check are reported under their own names,
// ReadBackFailed and UncheckedAfterWriting. From the flush on, the bytes are already handed over,
// so the file holds the change.
void TestSaveImage::injectedFault_data() {
    // `onCall` counts the calls of `op` in one write: the second read is the read-back, the
    // second check the one after it. `changed`: the file holds the change afterwards.
    const DataTable<FileOp, int, SaveError, bool, SaveError, bool, bool, int> row(
        "op", "onCall", "injected", "partial", "told", "changed", "together", "save");
    for (const auto& [together, save] :
         {std::pair{false, 0}, std::pair{true, 0}, std::pair{false, 2}, std::pair{true, 2}}) {
        const QByteArray kindText =
            QStringLiteral("save %1, %2")
                .arg(save + 1)
                .arg(together ? QStringLiteral("three bytes together") : QStringLiteral("one byte"))
                .toLatin1();
        const char* kind = kindText.constData();
        row(rowName("%s, file gone before the write", kind), FileOp::Check, 1,
            SaveError::FileReplaced, false, SaveError::FileReplaced, false, together, save);
        row(rowName("%s, status call fails before the write", kind), FileOp::Check, 1,
            SaveError::CheckFailed, false, SaveError::CheckFailed, false, together, save);
        row(rowName("%s, read fails", kind), FileOp::Read, 1, SaveError::ReadFailed, false,
            SaveError::ReadFailed, false, together, save);
        row(rowName("%s, write fails", kind), FileOp::Write, 1, SaveError::WriteFailed, false,
            SaveError::WriteFailed, false, together, save);
        row(rowName("%s, disk full halfway", kind), FileOp::Write, 1, SaveError::DiskFull, true,
            SaveError::DiskFull, false, together, save);
        row(rowName("%s, flush fails", kind), FileOp::Flush, 1, SaveError::FlushFailed, false,
            SaveError::FlushFailed, true, together, save);
        row(rowName("%s, read-back fails", kind), FileOp::Read, 2, SaveError::ReadFailed, false,
            SaveError::ReadBackFailed, true, together, save);
        row(rowName("%s, status call fails after the flush", kind), FileOp::Check, 2,
            SaveError::CheckFailed, false, SaveError::UncheckedAfterWriting, true, together, save);
    }
}

// Whatever single call fails, the write reports it and the file is wholly as before, or,
// where the bytes were already handed to the system, wholly as after; never a field without
// its checksum.
void TestSaveImage::injectedFault() {
    QFETCH(FileOp, op);
    QFETCH(int, onCall);
    QFETCH(SaveError, injected);
    QFETCH(bool, partial);
    QFETCH(SaveError, told);
    QFETCH(bool, changed);
    QFETCH(bool, together);
    QFETCH(int, save);
    SaveFixture fixture;
    putGamesInSaves2And3(fixture);
    const QByteArray before = fixture.bytes();
    const BytePatch classCodes[] = {
        {ClassStage.offset, 2}, {ClassPath.offset, 3}, {ClassStageTag.offset, 9}};
    // The one-byte form writes only the first patch, the class stage.
    const auto patches = together ? std::span(classCodes) : std::span(classCodes).first(1);
    QByteArray after = before;
    for (const BytePatch& patch : patches) {
        // Patch offsets are within the save; saveStart turns them into file offsets.
        after[saveStart(save) + patch.offset] = static_cast<char>(patch.value);
    }
    SaveFixture::fixChecksum(after, save);
    const auto write = [&](SaveImage& image) {
        return together ? image.WriteTogether(patches)
                        : image.WriteByte(patches[0].offset, patches[0].value);
    };

    // Fields in order: which call kind fails, on which call of that kind, with what error, and
    // whether a write stores part of its data first.
    auto plan = std::make_shared<FaultPlan>(FaultPlan{op, onCall, injected, partial});
    SaveImage image(faultyOpener(plan));
    QCOMPARE(image.Open(pathOf(fixture)), SaveError::None);
    // Chosen after Open and before the write, so the patches and the checksum go into that save.
    image.chooseSave(save);
    QCOMPARE(write(image), told);
    QCOMPARE(fixture.bytes(), changed ? after : before);
    // The system's words come with a check it could not make, and only with that.
    QCOMPARE(image.failureReason().empty(), injected != SaveError::CheckFailed);

    // The next write goes through as usual.
    *plan = FaultPlan{};
    // Writing the same bytes again yields `after`, whether or not the faulty write had already
    // changed the file.
    QCOMPARE(write(image), SaveError::None);
    QCOMPARE(fixture.bytes(), after);
    // A successful write clears the reason left by the failed one.
    QVERIFY(image.failureReason().empty());
}

// Check, read, write, flush, read back, check: what a Set costs, and what it must not exceed.
void TestSaveImage::writeIsSixCallsOnTheFile() {
    SaveFixture fixture;
    auto plan = std::make_shared<FaultPlan>();
    SaveImage save(faultyOpener(plan));
    QCOMPARE(save.Open(pathOf(fixture)), SaveError::None);

    // Member offset 0: MaxHP of member 1, written as 999.
    const WriteOutcome outcome = save.write(SaveChange().member(MaxHP, {0xE7, 0x03}), 0);
    QCOMPARE(outcome.error, SaveError::None);
    QCOMPARE(plan->checks, 2); // before the write, and after it that it reached the save
    QCOMPARE(plan->reads, 2);  // the slot to patch, and the slot read back
    QCOMPARE(plan->writes, 1);
    QCOMPARE(plan->flushes, 1);

    // What it read is what the change replaced, and what it read back is the file now.
    const QByteArray now = fixture.bytes();
    QVERIFY(outcome.before && outcome.after);
    // The default fixture's first save equals makeImage(8192)'s, so `before` must be the untouched
    // slot.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(outcome.before->data()), SlotSize),
             SaveFixture::makeImage(8192).first(SlotSize));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(outcome.after->data()), SlotSize),
             now.first(SlotSize));
    QCOMPARE(now.mid(MaxHP.offset, 2), bytesOf({0xE7, 0x03}));
}

// With no replacement, the name is gone; with one, a different file holds it.
void TestSaveImage::fileReplacedOrDeletedBehindOurBack_data() {
    const DataTable<bool, SaveError> row("replace", "told");
    row("deleted", false, SaveError::FileDeleted);
    row("replaced by another file", true, SaveError::FileReplaced);
}

void TestSaveImage::fileReplacedOrDeletedBehindOurBack() {
    QFETCH(bool, replace);
    QFETCH(SaveError, told);
    SaveFixture fixture;
    SaveImage save;
    QCOMPARE(save.Open(pathOf(fixture)), SaveError::None);

    const QByteArray newer = SaveFixture::makeImage(8192);
    QVERIFY(QFile::remove(fixture.path()));
    KELMAR_SKIP_IF_DELETED_NAME_LINGERS(fixture.path());
    if (replace) {
        // As an emulator saves: a new file written beside and renamed over the old one.
        const QString beside = fixture.path() + QStringLiteral(".new");
        QFile file(beside);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(newer);
        file.close();
        QVERIFY(QFile::rename(beside, fixture.path()));
    }

    // The handle still points at the old file. Either way the write is refused: a replaced file is
    // not written, and a deleted one is not created again.
    QCOMPARE(save.WriteByte(Strength.offset, 40), told);
    QCOMPARE(QFile::exists(fixture.path()), replace);
    if (replace) {
        QCOMPARE(fixture.bytes(), newer);
    }
}

// Another program changes byte 800 between two writes. The second write must start from the file
// as it is now, not from what the first write saw, or byte 800 would be lost.
void TestSaveImage::otherProgramsChangesAreKept() {
    SaveFixture fixture;
    SaveImage save;
    QCOMPARE(save.Open(pathOf(fixture)), SaveError::None);
    QCOMPARE(save.WriteByte(Strength.offset, 40), SaveError::None);

    fixture.poke(800, bytesOf({0x33}), false);
    QCOMPARE(save.WriteByte(Agility.offset, 41), SaveError::None);

    const QByteArray image = fixture.bytes();
    QCOMPARE(image[800], char(0x33));
    QCOMPARE(image[Strength.offset], char(40));
    QCOMPARE(image[Agility.offset], char(41));
    // The checksum now covers the poked byte as well.
    QVERIFY(SaveFixture::checksumValid(image));
}

// For every save: a record byte, a record word, the money, a change right after the marker, and
// the last checksummed byte.
void TestSaveImage::setGoesIntoTheChosenSaveOnly_data() {
    const DataTable<int, Write, int, QByteArray> row("save", "kind", "offset", "value");
    for (int save = 0; save < SaveCount; ++save) {
        row(rowName("save %d, member 2 strength", save + 1), save, Write::Byte,
            Strength.at(memberOffset(1)).offset, bytesOf({40}));
        row(rowName("save %d, member 3 max HP", save + 1), save, Write::Word,
            MaxHP.at(memberOffset(2)).offset, bytesOf({0xE7, 0x03}));
        row(rowName("save %d, money", save + 1), save, Write::Bytes, Luc.offset,
            bytesOf({0x40, 0x42, 0x0F}));
        row(rowName("save %d, a change at its first byte after the marker", save + 1), save,
            Write::Change, SlotMarker.end(), bytesOf({1, 2}));
        row(rowName("save %d, last byte of the checksum region", save + 1), save, Write::Byte,
            ChecksumRegion.end() - 1, bytesOf({0}));
    }
}

// Each save is laid out as the first, from its own start, with its own checksum: a Set in one
// changes that save's field and checksum and no other byte of the file.
void TestSaveImage::setGoesIntoTheChosenSaveOnly() {
    QFETCH(int, save);
    QFETCH(Write, kind);
    QFETCH(int, offset);
    QFETCH(QByteArray, value);
    SaveFixture fixture;
    putGamesInSaves2And3(fixture);
    const QByteArray before = fixture.bytes();

    auto plan = std::make_shared<FaultPlan>();
    SaveImage image(faultyOpener(plan));
    QCOMPARE(image.Open(pathOf(fixture)), SaveError::None);
    image.chooseSave(save);
    // save() reports the choice back; later reads go there too.
    QCOMPARE(image.save(), save);
    QCOMPARE(writeAs(image, kind, offset, value), SaveError::None);

    // expectedAfter patches only that save and fixes only its checksum, so a byte moved in any
    // other save fails the comparison.
    QCOMPARE(fixture.bytes(), expectedAfter(before, save, offset, value));
    // The same round trip as in save 1.
    QCOMPARE(plan->checks + plan->reads + plan->writes + plan->flushes, 6);
    // The typed reads and the party are the chosen save's.
    const Expected<Party> party = image.readParty();
    QVERIFY(party);
    // The party read through the image equals the party found in the chosen save's raw bytes.
    QCOMPARE(*party, partyIn(*image.readSaveAt(save)));
    QByteArray read(value.size(), '\0');
    QCOMPARE(image.ReadBytes(offset, std::span(reinterpret_cast<std::uint8_t*>(read.data()),
                                               static_cast<std::size_t>(read.size()))),
             SaveError::None);
    QCOMPARE(read, value);
}

// A save is held only if the file reaches its last byte. 3000 bytes hold save 1 but not save 2,
// which needs 4096; 6143 bytes hold saves 1 and 2 but not save 3, which needs 6144.
void TestSaveImage::savesTheFileDoesNotHoldAreNeverWritten_data() {
    const DataTable<qsizetype, int, SaveError> row("size", "save", "told");
    for (const qsizetype size : {2048, 3000, 4096, 6143, 8192}) {
        for (int save = 0; save < SaveCount; ++save) {
            const bool held = saveStart(save) + SlotSize <= size;
            row(rowName("%lld bytes, save %d", static_cast<long long>(size), save + 1), size, save,
                held ? SaveError::None : SaveError::TooShort);
        }
    }
}

// A short file holds its first saves only; a save it does not hold whole is never written,
// and the file never grows. Nothing past save 3 is a save.
void TestSaveImage::savesTheFileDoesNotHoldAreNeverWritten() {
    QFETCH(qsizetype, size);
    QFETCH(int, save);
    QFETCH(SaveError, told);
    SaveFixture fixture(size);
    if (told == SaveError::None) {
        // Only saves the file holds whole get a game.
        fixture.putGame(save, {0, 1, 2});
    }
    const QByteArray before = fixture.bytes();
    SaveImage image;
    QCOMPARE(image.Open(pathOf(fixture)), SaveError::None);
    image.chooseSave(save);
    QCOMPARE(image.WriteByte(Strength.offset, 77), told);
    // Reading a save the file does not hold fails the same way.
    QCOMPARE(image.readSaveAt(save).error(), told);
    QCOMPARE(fixture.bytes().size(), size);
    if (told != SaveError::None) {
        QCOMPARE(fixture.bytes(), before);
        // Replacing the missing save whole, with an empty check, is refused too and writes
        // nothing.
        const WriteOutcome put = image.putSave(save, SlotBytes{}, {});
        QCOMPARE(put.error, told);
        QCOMPARE(fixture.bytes(), before);
    } else {
        QCOMPARE(fixture.bytes(), expectedAfter(before, save, Strength.offset, bytesOf({77})));
    }
    // Only three saves: the fourth 2048 bytes of an 8 KiB file are never chosen nor read.
    image.chooseSave(SaveCount);
    // An index past the last save is ignored and the earlier choice stays.
    QCOMPARE(image.save(), save);
    // Save 4 is refused even when the 8 KiB file has bytes there.
    QCOMPARE(image.readSaveAt(SaveCount).error(), SaveError::OutsideSlot);
}

// Every pairing of the save open and the save changed, once before the write and once after the
// flush. Only the save open reports a party change.
void TestSaveImage::partyCheckAndReadBackPerSave_data() {
    // `other`: the save another program changes; `when`: before the write reads the save,
    // or after the change was flushed, before it is read back.
    const DataTable<int, int, bool, SaveError> row("open", "other", "whileWriting", "told");
    for (const int open : {0, 1, 2}) {
        for (const int other : {0, 1, 2}) {
            const bool same = open == other;
            row(rowName("save %d open, save %d's party changed before", open + 1, other + 1), open,
                other, false, same ? SaveError::PartyChanged : SaveError::None);
            row(rowName("save %d open, save %d's party changed while writing", open + 1, other + 1),
                open, other, true, same ? SaveError::PartyChangedWhileWriting : SaveError::None);
        }
    }
}

// The party check and the read-back judge the save written: another program's save into
// another of the file's saves is none of their business, and is kept.
void TestSaveImage::partyCheckAndReadBackPerSave() {
    QFETCH(int, open);
    QFETCH(int, other);
    QFETCH(bool, whileWriting);
    QFETCH(SaveError, told);
    SaveFixture fixture;
    putGamesInSaves2And3(fixture);
    auto plan = std::make_shared<FaultPlan>();
    SaveImage image(faultyOpener(plan));
    QCOMPARE(image.Open(pathOf(fixture)), SaveError::None);
    image.chooseSave(open);
    // The party expected is the one read now, before another program acts.
    image.expectParty(*image.readParty());

    // Another program saves a game with Lise in member 1's place into save `other`.
    const auto otherSaves = [&fixture, other] {
        QByteArray now = fixture.bytes();
        now[saveStart(other) + HeroCode.offset] = 5;
        SaveFixture::fixChecksum(now, other);
        fixture.setBytes(now);
    };
    if (whileWriting) {
        // The hook runs after the flush and before the read-back, so the write itself has gone
        // through.
        plan->afterFlush = otherSaves;
    } else {
        otherSaves();
    }
    const QByteArray before = fixture.bytes();
    QCOMPARE(image.WriteByte(Strength.offset, 40), told);
    const QByteArray after = fixture.bytes();
    // The other program's hero code survives every row, and every save's checksum stays valid.
    QCOMPARE(after[saveStart(other) + HeroCode.offset], char(5));
    for (int save = 0; save < SaveCount; ++save) {
        QVERIFY(SaveFixture::checksumValid(after, save));
    }
    // Refused before the write, the file is untouched. Found after the flush or not the same save,
    // our byte is in the file.
    if (told == SaveError::PartyChanged) {
        QCOMPARE(after, before);
    } else {
        QCOMPARE(after[saveStart(open) + Strength.offset], char(40));
    }
}

// A save replaced whole, as a copy of another save: its 2048 bytes as given, marker and
// checksum included, in the same six calls; the check sees what the save held, and refuses.
void TestSaveImage::putSaveReplacesOneSaveWhole() {
    SaveFixture fixture;
    putGamesInSaves2And3(fixture);
    const QByteArray before = fixture.bytes();
    auto plan = std::make_shared<FaultPlan>();
    SaveImage image(faultyOpener(plan));
    QCOMPARE(image.Open(pathOf(fixture)), SaveError::None);
    // Read before the plan is reset, so these reads do not count below.
    const SlotBytes first = *image.readSaveAt(0);
    const SlotBytes third = *image.readSaveAt(2);
    *plan = FaultPlan{};

    SlotBytes seen{};
    // The check receives save 3 as the file holds it just before the write; returning an error
    // refuses the put.
    const WriteOutcome refused = image.putSave(2, first, [&seen](const SlotBytes& now) {
        seen = now;
        return SaveError::PartyChanged;
    });
    QCOMPARE(refused.error, SaveError::PartyChanged);
    QVERIFY(seen == third);
    QCOMPARE(fixture.bytes(), before);

    *plan = FaultPlan{};
    // An empty check puts the save unconditionally.
    const WriteOutcome put = image.putSave(2, first, {});
    QCOMPARE(put.error, SaveError::None);
    QCOMPARE(plan->checks + plan->reads + plan->writes + plan->flushes, 6);
    // `before` is what save 3 held; `after` is the read-back, now a copy of save 1.
    QVERIFY(put.before && *put.before == third);
    QVERIFY(put.after && *put.after == first);
    QByteArray expected = before;
    // Save 3 becomes save 1's 2048 bytes, marker and checksum included; saves 1 and 2 stay as they
    // were.
    expected.replace(saveStart(2), SlotSize, before.first(SlotSize));
    QCOMPARE(fixture.bytes(), expected);
    // The save edited stays the one chosen.
    QCOMPARE(image.save(), 0);
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestSaveImage)
#include "tst_SaveImage.moc"
