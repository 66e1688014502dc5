#pragma once

#include "platform/text/Reason.h"

#include <QObject>

namespace platform {

namespace StorageFailures {
Q_NAMESPACE

// Why a compound file, or an element in it, cannot be read or changed; the program words each in
// the user's language, with the values the comment names. What a damaged file gets wrong follows
// Damaged as its cause, naming the part (a StoragePart) where it is.
enum class StorageFailure {
    Damaged,               // what is wrong
    PointsOutside,         // the part, the kind of sector, the sector
    LoopsOrShares,         // the same
    EndsEarly,             // the part
    NoAllocationEntry,     // the part, the kind of sector, the sector
    NotCompoundFile,
    HeaderCut,
    UnknownLayout,         // the version, the sector shift
    ByteOrder,
    MiniStreamParameters,
    FirstSectorCut,
    AllocationSectors,     // the sectors claimed
    ClaimsTooMuch,         // the part, the bytes
    NoRootEntry,
    BeyondMiniStream,      // the part
    UnknownType,           // the part, the type
    InvalidName,           // the part
    EntryOutside,          // the entry
    EntryTwice,            // the entry
    NestedTooDeep,         // the most levels
    SameName,              // the name
    AlreadyOpen,           // the file
    FileMissing,           // the file
    CannotOpen,            // the file, why
    CannotOpenForWriting,  // the file
    CannotRead,            // the file, why
    EmptyName,
    NameTooLong,           // the name
    ForbiddenCharacters,   // the characters, the name
    CannotOpenFile,        // the file
    CannotCreateFile,      // the file
    ReadError,
    NotAnElementName,      // the name
    ElementMissing,        // the element, the storage
    StoragesTooDeep,       // the most levels
    ElementExists,         // the element, the storage
    NotAStorage,           // the name
    NotAStream,            // the name
    IntoItself,            // the storage moved or copied
    CopyIntoItself,        // the storage copied
    StreamTooLarge,        // the stream, the most bytes
    PositionOutside,       // the position, the stream
    SizeNotPossible,       // the size, the stream
};
Q_ENUM_NS(StorageFailure)

// The parts of a compound file a damage names.
enum class StoragePart {
    Sector,
    MiniSector,
    AllocationIndex,
    AllocationTable,
    Directory,
    MiniStream,
    MiniAllocationTable,
    Entry,   // its index
    Stream,  // its name
};
Q_ENUM_NS(StoragePart)

}  // namespace StorageFailures

using StorageFailures::StorageFailure;
using StorageFailures::StoragePart;

}  // namespace platform
