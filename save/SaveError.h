#pragma once

// Every operation on the save file tells its caller how it went, truthfully. A write that
// returns an error has left the file as it was (nothing was written, or what a failing write
// had begun to write was put back), with these exceptions: after FlushFailed the file holds
// the change, which the system could not confirm on the disk; after NotUndone it may hold
// part of the change without its checksum; the errors "...WhileWriting" were found once the
// change had reached the disk, and say what the file holds instead of it; after
// ReadBackFailed and UncheckedAfterWriting the change was written but could not be confirmed.
enum class [[nodiscard]] SaveError{
    None,
    NotOpen,      // no save file is open
    NotFound,     // the chosen name does not exist (it is never created)
    NotAFile,     // not a regular file: a folder, a pipe, a socket or a device
    AccessDenied, // read-only, locked or not permitted
    OpenFailed,   // any other reason the file could not be opened
    TooShort,     // the file ends before the end of slot 1
    FileReplaced, // another file has taken the opened one's name since it was opened
    FileDeleted,  // no file has the opened one's name any more
    CheckFailed,  // the system could not say whether the name still names the opened file
    ReadFailed,
    WriteFailed,
    DiskFull,
    FlushFailed,   // the data may not have reached the disk
    OutsideSlot,   // a request outside slot 1; refused before touching the file
    NoSlotMarker,  // the file does not carry the marker of a save in slot 1
    NotUndone,     // a failed write left part of itself in the file: the slot may be damaged
    PartyChanged,  // the slot holds another party than the one the windows show
    NotAsExpected, // the slot no longer holds the bytes the change expects to replace
    // Found once the write had reached the disk: the path names another file now (the change
    // went into the one moved away), or another program cut the file or made it longer meanwhile.
    ReplacedWhileWriting,
    DeletedWhileWriting,
    ResizedWhileWriting,
    // Found by reading the slot back after the flush: another program wrote the file at the
    // same moment. Emptied: it emptied or cut the file (what the editor wrote may have grown
    // it back, with nothing before the change). Overwritten: the slot lost its marker to
    // something that is not a save. PartyChanged: the slot holds another party.
    // SavedOver: the slot adds up, but it is not what the editor wrote: another program's
    // whole save took the change's place. Mixed: the slot does not add up any more, since it
    // holds bytes of both programs; it is not repaired, as the editor did not choose them.
    EmptiedWhileWriting,
    OverwrittenWhileWriting,
    PartyChangedWhileWriting,
    SavedOverWhileWriting,
    MixedWhileWriting,
    ReadBackFailed, // written and flushed, but reading the slot back failed
    // Written, flushed and read back, but the system could not say whether the name still
    // names the file written.
    UncheckedAfterWriting,
    // Nothing was written: the user chose not to write once no backup of the file could be made.
    Declined,
};
