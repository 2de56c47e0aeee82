#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <array>
#include <cstdint>
#include <initializer_list>

// Wine (and Windows before 10, or off NTFS) keeps a deleted file's name until its last handle
// closes, and the editor holds the save open: there the save cannot be deleted, or a new one
// put in its place, behind the editor's back. A test of that skips there, saying so; call it
// right after removing the file at `path`.
#define KELMAR_SKIP_IF_DELETED_NAME_LINGERS(path)                                                  \
    do {                                                                                           \
        if (QFile::exists(path)) {                                                                 \
            QSKIP("this system keeps a deleted file's name while a program holds it open "         \
                  "(Wine does; Windows 10 and later on NTFS do not), so the save cannot "          \
                  "be deleted behind the editor's back here");                                     \
        }                                                                                          \
    } while (false)

// Puts `image` at `path` as a new file, the way programs save safely: written beside it, then
// renamed over it (on Windows too, where a plain rename does not replace a file).
bool replaceFile(const QString& path, const QByteArray& image);

// Wine does not let a file be renamed over one that a program holds open, so there the save
// cannot be replaced behind the editor's back; elsewhere a failure is a failure.
#ifdef Q_OS_WIN
#define KELMAR_REPLACE_OR_SKIP(path, image)                                                        \
    do {                                                                                           \
        if (!replaceFile(path, image)) {                                                           \
            QSKIP("this system does not let a file be renamed over one that a program holds "      \
                  "open (Wine does not), so the save cannot be replaced here");                    \
        }                                                                                          \
    } while (false)
#else
#define KELMAR_REPLACE_OR_SKIP(path, image) QVERIFY(replaceFile(path, image))
#endif

// Bytes written as numbers, for comparing with what the file holds.
QByteArray bytesOf(std::initializer_list<int> values);

// A synthetic save image in a temporary folder: slot 1 carries its marker, the heroes
// Duran, Kevin and Hawk, a checksum region of varied bytes (so that a write to the wrong
// offset shows) and a valid checksum. The bytes behind slot 1 are varied as well.
class SaveFixture {
public:
    explicit SaveFixture(qsizetype size = 8192);

    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }

    QByteArray bytes() const;
    void setBytes(const QByteArray& image);

    // Changes bytes in the file and, unless told otherwise, keeps its checksum valid.
    void poke(int offset, const QByteArray& data, bool fixChecksum = true);
    void setHeroCodes(std::uint8_t first, std::uint8_t second, std::uint8_t third);
    // Save `save` (0 to 2) holds a game of these heroes, with its own marker and checksum;
    // removeGame takes its marker away, all else kept.
    void putGame(int save, std::array<std::uint8_t, 3> heroes);
    void removeGame(int save);

    static QByteArray makeImage(qsizetype size);
    static std::uint16_t storedChecksum(const QByteArray& image);
    static std::uint16_t computedChecksum(const QByteArray& image);
    static bool checksumValid(const QByteArray& image);
    static void fixChecksum(QByteArray& image);
    // The checksum of save `save` (0 to 2), recomputed and stored in its own place.
    static void fixChecksum(QByteArray& image, int save);
    static bool checksumValid(const QByteArray& image, int save);
    static QList<int> changedOffsets(const QByteArray& before, const QByteArray& after);

private:
    QTemporaryDir m_dir;
    QString m_path;
};
