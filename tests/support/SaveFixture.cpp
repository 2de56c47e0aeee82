#include "SaveFixture.h"

#include "SyntheticSave.h"

#include "save/SaveLayout.h"

#include <QFile>
#include <QSaveFile>

#include <stdexcept>

using namespace SaveLayout;

QByteArray bytesOf(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int value : values) {
        bytes.append(static_cast<char>(value));
    }
    return bytes;
}

bool replaceFile(const QString& path, const QByteArray& image) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(image) == image.size() && file.commit();
}

SaveFixture::SaveFixture(qsizetype size) : m_path(m_dir.filePath(QStringLiteral("Kelmar.srm"))) {
    if (!m_dir.isValid()) {
        throw std::runtime_error("no temporary folder");
    }
    setBytes(makeImage(size));
}

QByteArray SaveFixture::makeImage(qsizetype size) {
    const std::vector<std::uint8_t> image = syntheticSave(static_cast<std::size_t>(size));
    return QByteArray(reinterpret_cast<const char*>(image.data()),
                      static_cast<qsizetype>(image.size()));
}

QByteArray SaveFixture::bytes() const {
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

void SaveFixture::setBytes(const QByteArray& image) {
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(image) != image.size()) {
        throw std::runtime_error("cannot write the fixture");
    }
}

void SaveFixture::poke(int offset, const QByteArray& data, bool fixSum) {
    QByteArray image = bytes();
    image.replace(offset, data.size(), data);
    if (fixSum) {
        fixChecksum(image);
    }
    setBytes(image);
}

void SaveFixture::setHeroCodes(std::uint8_t first, std::uint8_t second, std::uint8_t third) {
    const std::uint8_t codes[] = {first, second, third};
    QByteArray image = bytes();
    for (int member = 0; member < MemberCount; ++member) {
        image[HeroCode.at(memberOffset(member)).offset] = static_cast<char>(codes[member]);
    }
    fixChecksum(image);
    setBytes(image);
}

std::uint16_t SaveFixture::storedChecksum(const QByteArray& image) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(image[SlotChecksum.offset]) |
                                      static_cast<std::uint8_t>(image[SlotChecksum.offset + 1])
                                          << 8);
}

std::uint16_t SaveFixture::computedChecksum(const QByteArray& image) {
    unsigned sum = 0;
    for (int i = ChecksumRegion.offset; i < ChecksumRegion.end(); ++i) {
        sum += static_cast<std::uint8_t>(image[i]);
    }
    return static_cast<std::uint16_t>(sum & 0xFFFF);
}

bool SaveFixture::checksumValid(const QByteArray& image) {
    return image.size() >= SlotSize && storedChecksum(image) == computedChecksum(image);
}

void SaveFixture::fixChecksum(QByteArray& image) {
    const std::uint16_t sum = computedChecksum(image);
    image[SlotChecksum.offset] = static_cast<char>(sum & 0xFF);
    image[SlotChecksum.offset + 1] = static_cast<char>(sum >> 8);
}

QList<int> SaveFixture::changedOffsets(const QByteArray& before, const QByteArray& after) {
    QList<int> changed;
    const qsizetype common = std::min(before.size(), after.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (before[i] != after[i]) {
            changed << static_cast<int>(i);
        }
    }
    for (qsizetype i = common; i < std::max(before.size(), after.size()); ++i) {
        changed << static_cast<int>(i);
    }
    return changed;
}

void SaveFixture::putGame(int save, std::array<std::uint8_t, 3> heroes) {
    QByteArray image = bytes();
    ::putGame(std::span(reinterpret_cast<std::uint8_t*>(image.data()),
                        static_cast<std::size_t>(image.size())),
              save, heroes);
    setBytes(image);
}

void SaveFixture::removeGame(int save) {
    QByteArray image = bytes();
    image[static_cast<qsizetype>(saveStart(save))] = 'x';
    setBytes(image);
}

void SaveFixture::fixChecksum(QByteArray& image, int save) {
    QByteArray slot = image.mid(saveStart(save), SlotSize);
    fixChecksum(slot);
    image.replace(saveStart(save), SlotSize, slot);
}

bool SaveFixture::checksumValid(const QByteArray& image, int save) {
    return image.size() >= saveStart(save) + SlotSize &&
           checksumValid(image.mid(saveStart(save), SlotSize));
}
