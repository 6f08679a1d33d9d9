#pragma once
// What the save window tells the player, in the current language. Each message is a key of the
// localization tables with its English text as the fallback; in the texts {0} takes a save's
// name and {1} a detail (why a file could not be written or read, which stays as written).
#include <array>
#include <string>
#include <string_view>

struct SaveMessage {
  std::string_view key;
  std::string_view english;
};

namespace save_messages {

inline constexpr SaveMessage kTypeName{"save_type_name", "Type a name for the save."};
inline constexpr SaveMessage kNoSeparator{"save_no_separator", "A save name cannot contain / or \\."};
inline constexpr SaveMessage kSavingUnavailable{"save_unavailable", "Saving is not available here."};
inline constexpr SaveMessage kLoadingUnavailable{"load_unavailable", "Loading is not available here."};
inline constexpr SaveMessage kDeleted{"save_deleted", "Deleted {0}."};
inline constexpr SaveMessage kPickedUp{"save_picked_up", "Picked up. Name it and tap Save."};
inline constexpr SaveMessage kNothingToPickUp{"save_nothing_to_pick_up",
                                              "Nothing to pick up: look at a construction first."};
inline constexpr SaveMessage kPickUpFirst{"save_pick_up_first",
                                          "Pick up a construction first: look at it and tap Pick up."};
inline constexpr SaveMessage kCouldNotWrite{"save_could_not_write",
                                            "Could not write {0}{1}; the previous save is unchanged."};
inline constexpr SaveMessage kSaved{"save_saved", "Saved {0}."};
inline constexpr SaveMessage kCouldNotLoad{"save_could_not_load", "Could not load {0}: {1}"};
inline constexpr SaveMessage kLoaded{"save_loaded", "Loaded {0}."};
inline constexpr SaveMessage kLookToCopy{"copy_look_at_construction", "Look at a construction to copy it."};
inline constexpr SaveMessage kCouldNotCopy{"copy_failed", "Could not copy it: {1}."};
inline constexpr SaveMessage kCopied{"copy_done", "Copied."};
inline constexpr SaveMessage kNoEarlierVersion{"save_no_backup", "There is no earlier version of {0}."};
inline constexpr SaveMessage kCouldNotRestore{"save_could_not_restore",
                                              "Could not restore {0}; both versions are unchanged."};
inline constexpr SaveMessage kRestored{"save_restored",
                                       "Restored the earlier version of {0}; tap Undo again to go back."};

inline constexpr std::array kAll{kTypeName,     kNoSeparator, kSavingUnavailable, kLoadingUnavailable, kDeleted,
                                 kPickedUp,     kNothingToPickUp, kPickUpFirst, kCouldNotWrite,     kSaved,
                                 kCouldNotLoad, kLoaded,      kLookToCopy,        kCouldNotCopy,      kCopied,
                                 kNoEarlierVersion, kCouldNotRestore, kRestored};

// The message in the current language, {0} and {1} filled in.
std::string text(const SaveMessage& message, std::string_view name = {}, std::string_view detail = {});

}  // namespace save_messages
