#pragma once
// File attributes as the system uses them: the read-only mark of an open inspection file is its
// write permission bits, and a compressed file is never written. The compressed test reads the
// inode flag; tests inject their own provider.
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Whether `pad` names something that is there but no regular file (followed through links): a
// pipe, a device, a socket or a folder, which is never read, copied or marked as a file.
bool geen_gewoon_bestand(const std::string& pad);

// Permission bits (07777 part of st_mode) of the file; nullopt when it cannot be examined or is
// no regular file (the marks below are a file's).
std::optional<unsigned> bestandsmodus(const std::string& pad);
bool bestandsmodus_instellen(const std::string& pad, unsigned modus);

// The read-only mark: the file has no write permission bit at all.
bool alleen_lezen(const std::string& pad);
// Sets the mark: clears every write bit.
bool alleen_lezen_maken(const std::string& pad);
// Lifts the mark: the owner may write again, and so may group and others where they may read and
// the process's file-creation mask allows it (as a newly made file would be).
bool schrijfbaar_maken(const std::string& pad);
// The write bits that lifting the mark would give a file of mode `modus`.
unsigned modus_zonder_markering(unsigned modus);

// Whether the file carries the compressed attribute (the FS_COMPR_FL inode flag on Linux).
bool gecomprimeerd(const std::string& pad);
bool gecomprimeerd_volgens_inode(const std::string& pad);
// Tests replace the provider; an empty function restores the inode test.
void gecomprimeerd_instellen(std::function<bool(const std::string&)> bron);

}  // namespace platform
