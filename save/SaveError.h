#pragma once

// Every operation on the save file tells its caller how it went, truthfully. A write that
// returns an error has left the file as it was (nothing was written, or what a failing write
// had begun to write was put back), with two exceptions: after FlushFailed the file holds
// the change, which the system could not confirm on the disk; after NotUndone it may hold
// part of the change without its checksum; after ReplacedWhileWriting and ResizedWhileWriting
// the change was written, but not into the save now at the path (or not into a whole one).
enum class [[nodiscard]] SaveError{
    None,
    NotOpen,      // no save file is open
    NotFound,     // the chosen name does not exist (it is never created)
    NotAFile,     // a folder or a device
    AccessDenied, // read-only, locked or not permitted
    OpenFailed,   // any other reason the file could not be opened
    TooShort,     // the file ends before the end of slot 1
    FileReplaced, // the file was removed or replaced since it was opened
    ReadFailed,
    WriteFailed,
    DiskFull,
    FlushFailed,  // the data may not have reached the disk
    OutsideSlot,  // a request outside slot 1; refused before touching the file
    NoSlotMarker, // the file does not carry the marker of a save in slot 1
    NotUndone,    // a failed write left part of itself in the file: the slot may be damaged
    PartyChanged, // the slot holds another party than the one the windows show
    // Found once the write had reached the disk: the path names another file now (the change
    // went into the one moved away), or another program cut the file or made it longer meanwhile.
    ReplacedWhileWriting,
    ResizedWhileWriting,
};
