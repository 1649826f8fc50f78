// Optical drives: the list of drives, the volume data of the inserted disc,
// its files and the door.
//
// The program names a drive by a letter: "D" is <devices>/sr0, "E" sr1, and so
// on up to "Z". Volume data come from the disc's own descriptors (libblkid);
// files come from the mount point when the disc is mounted (the mounts table),
// else from the disc itself through libudfread, with their times from the
// UDF file entries. Tests point the device folder
// at a folder holding disc images named sr0, sr1, ... and the mounts table at
// a file of their own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

constexpr char FIRST_DRIVE_LETTER = 'D';
constexpr int MAX_OPTICAL_DRIVES = 'Z' - FIRST_DRIVE_LETTER + 1;

// The device path of a letter ("" for a letter below 'D' or above 'Z').
std::string opticalDevicePath(char letter);
// True when the letter names a present optical drive.
bool isOpticalDrive(char letter);
// The letters of the present optical drives, in order.
std::vector<char> opticalDriveLetters();

// Where the disc of a letter is mounted, with a trailing "/"; "" when it is
// not mounted.
std::string opticalMountPoint(char letter);

struct VolumeData {
  std::string label;       // as the disc stores it (UTF-8 of the descriptor)
  std::string fileSystem;  // "UDF", "CDFS" for ISO 9660, else the type upper-cased
  uint32_t serial = 0;     // our own: never 0 for a readable disc
  uint32_t maxNameLength = 0;
  uint32_t flags = 0;
  int recordingYear = 0;  // from the volume descriptor; 0 when unknown
};

// Windows-style volume flags we report.
constexpr uint32_t VOLUME_CASE_PRESERVED = 0x00000002;
constexpr uint32_t VOLUME_UNICODE_ON_DISK = 0x00000004;
constexpr uint32_t VOLUME_READ_ONLY = 0x00080000;

// 0, or the errno why the volume cannot be read (ENOMEDIUM without a disc,
// EMEDIUMTYPE for a disc without a known file system).
int queryVolume(char letter, VolumeData& out);

// The stable 32-bit serial of our own over the descriptor values.
uint32_t volumeSerial(const std::string& type, const std::string& uuid, const std::string& label);

// One entry of a folder of the disc.
struct DiscEntry {
  std::string name;
  bool folder = false;
  uint64_t size = 0;  // 0 for folders and everything that is not a file
  int years[3] = {};  // creation, access, write (local time); 0 when unknown
};

// The files of the inserted disc. Paths are relative to the disc's root, "/"
// separated, folders end with "/"; "" is the root.
class DiscFiles {
 public:
  virtual ~DiscFiles() = default;
  // The entries of a folder; subfolders list "." and ".." as well when the
  // source knows them. False when the folder cannot be listed.
  virtual bool list(const std::string& folder, std::vector<DiscEntry>& out) = 0;
  // The first n bytes of a file whose path is matched case-insensitively,
  // component by component; false unless all n bytes were read.
  virtual bool readStart(const std::string& path, void* buffer, size_t n) = 0;
  // The year to take when no entry listed had a time (0 when there is
  // none): for a disc read from the device, the newest year of its ISO 9660
  // directory records, else the volume's recording year.
  virtual int fallbackYear() const { return 0; }
};

// The files of the disc in the drive: through its mount point, else from the
// device. Null (with errno in error) when neither works.
std::unique_ptr<DiscFiles> openDiscFiles(char letter, int& error);
// The two sources by themselves (tests use both).
std::unique_ptr<DiscFiles> openMountedFiles(const std::string& mountPoint);
std::unique_ptr<DiscFiles> openUdfFiles(const std::string& device, int& error);

// Opens (true) or closes the door; 0 or the errno.
int opticalDoor(char letter, bool open);

// Test seams: the folder holding the sr devices ("" = "/dev/") and the
// mounts table ("" = "/proc/self/mounts").
void setOpticalDeviceFolder(const std::string& folder);
void setMountsFile(const std::string& path);

// The mount point of a device in a mounts table's text ("" when none);
// escapes such as \040 are undone.
std::string findMountPoint(const std::string& mountsText, const std::string& device);

}  // namespace plat
