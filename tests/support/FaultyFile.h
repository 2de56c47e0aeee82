#pragma once

#include "save/SaveImage.h"

#include <QMetaType>

#include <memory>

enum class FileOp { Check, Read, Write, Flush };

// What a FaultyFile does: counts every call it passes on to the real file and makes one
// chosen call fail, as a full disk or a vanished file would.
struct FaultPlan {
    FileOp op = FileOp::Write;
    int failOnCall = 0; // 1-based count of calls of `op`; 0 never fails
    SaveError error = SaveError::WriteFailed;
    bool partialWrite = false; // a failing write first puts half of its bytes on disk

    int checks = 0;
    int reads = 0;
    int writes = 0;
    int flushes = 0;
};

// Opens the real file and wraps it so that it follows `plan`.
SaveImage::Opener faultyOpener(std::shared_ptr<FaultPlan> plan);

// For Qt Test tables.
Q_DECLARE_METATYPE(SaveError)
Q_DECLARE_METATYPE(FileOp)
