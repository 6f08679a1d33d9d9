/*
 * Holds the wording of the save feature as compile-time constants, and declares the functions that
 * turn one into a line for the player. Code that refuses or fails passes a SaveMessage along, so
 * one value can be logged through its English text and shown in the player's language. An outer
 * message and its reason are joined last: kCouldNotWrite with the name "my_car" and kTooLarge
 * reads "Could not write my car: The file is too large to be a save. The previous save is
 * unchanged." A reason is rendered with no name or reason of its own, so a message used as one
 * must hold no placeholder.
 */
#pragma once
// What the save window tells the player, in the current language. Each message is a key of the
// localization tables with its English text as the fallback; in the texts {0} takes a save's
// name, shown as the list shows it, and {1} a reason, itself one of these messages. Raw details
// (paths, the JSON reader's words, which block of which group) go to the log only.
#include <array>
#include <string>
#include <string_view>

// Both fields are views and own nothing, so the characters behind them must outlive every copy;
// the constants below point at string literals, which last for the whole run. A default-made one
// has two empty views.
struct SaveMessage {
  std::string_view key;
  std::string_view english;
};

namespace save_messages {

inline constexpr SaveMessage kTypeName{"save_type_name", "Type a name for the save."};
inline constexpr SaveMessage kNoSeparator{"save_no_separator", "A save name cannot contain / or \\."};
inline constexpr SaveMessage kSavingUnavailable{"save_unavailable", "Saving is not available here."};
// Load also uses this as the reason inside kCouldNotLoad, when there is no player to place the
// construction in front of.
inline constexpr SaveMessage kLoadingUnavailable{"load_unavailable", "Loading is not available here."};
inline constexpr SaveMessage kDeleted{"save_deleted", "Deleted {0}."};
inline constexpr SaveMessage kDeletedRestorable{"save_deleted_restorable",
                                                "Deleted {0}. It is listed below, where Restore brings it back."};
inline constexpr SaveMessage kDeleteQuestion{"save_delete_question",
                                             "Delete {0}? Tap Yes to delete it, No to keep it."};
inline constexpr SaveMessage kKept{"save_kept", "{0} is kept."};
inline constexpr SaveMessage kDeletedLabel{"save_deleted_label", "{0} (deleted)"};
inline constexpr SaveMessage kBroughtBack{"save_brought_back", "Brought {0} back."};
inline constexpr SaveMessage kNothingKept{
    "save_nothing_kept", "The data folder cannot be written: nothing you build or change will be kept."};
inline constexpr SaveMessage kPickedUp{"save_picked_up", "Picked up. Name it and tap Save."};
inline constexpr SaveMessage kNothingToPickUp{"save_nothing_to_pick_up",
                                              "Nothing to pick up: look at a construction first."};
// Save checks for a held construction before it looks at the name, so this is the answer even when
// the name is bad too.
inline constexpr SaveMessage kPickUpFirst{"save_pick_up_first",
                                          "Pick up a construction first: look at it and tap Pick up."};
// No full stop follows {1}, because each reason is a whole sentence that brings its own.
inline constexpr SaveMessage kCouldNotWrite{"save_could_not_write",
                                            "Could not write {0}: {1} The previous save is unchanged."};
inline constexpr SaveMessage kSaved{"save_saved", "Saved {0}."};
inline constexpr SaveMessage kCouldNotLoad{"save_could_not_load", "Could not load {0}: {1}"};
inline constexpr SaveMessage kLoaded{"save_loaded", "Loaded {0}."};
// Copy gives this answer in three cases: no block in view, a block without a group, or no player
// to build in front of.
inline constexpr SaveMessage kLookToCopy{"copy_look_at_construction", "Look at a construction to copy it."};
// There is no {1} here: what the builder reported goes to the log only.
inline constexpr SaveMessage kCouldNotCopy{"copy_failed", "Could not copy it: the game cannot build it again."};
inline constexpr SaveMessage kCopied{"copy_done", "Copied."};
// SaveLoad::hasBackup is also false for a name that cannot be a save's, so Restore answers such a
// name with this too.
inline constexpr SaveMessage kNoEarlierVersion{"save_no_backup", "There is no earlier version of {0}."};
// Restore returns this before it touches the pictures, so they stay with their versions when the
// swap of the save files fails.
inline constexpr SaveMessage kCouldNotRestore{"save_could_not_restore",
                                              "Could not restore {0}; both versions are unchanged."};
// Restoring swaps the two versions, so the one just replaced is now the backup and a second
// restore brings it back.
inline constexpr SaveMessage kRestored{"save_restored",
                                       "Restored the earlier version of {0}; tap Undo again to go back."};

// Why a name cannot be a save's.
inline constexpr SaveMessage kNameEmpty{"save_reason_no_name", "A save needs a name."};
inline constexpr SaveMessage kNameDots{"save_reason_dots", "A save cannot be called \".\" or \"..\"."};
inline constexpr SaveMessage kNameComma{"save_reason_comma", "A save name cannot contain a comma."};
inline constexpr SaveMessage kNameControl{"save_reason_control", "A save name cannot contain control characters."};
inline constexpr SaveMessage kNameNotText{"save_reason_name_not_text", "A save name must be valid text."};
// The limit, save_files::kMaxNameBytes, counts bytes and not letters: 255 less 9 for ".json.bak"
// and less the temporary name's extra. A letter such as "é" takes two bytes in UTF-8, so accented
// names reach it sooner.
inline constexpr SaveMessage kNameTooLong{"save_reason_name_too_long", "That save name is too long."};
// Why a save did not read or build.
inline constexpr SaveMessage kNoSuchSave{"save_reason_missing", "There is no such save."};
inline constexpr SaveMessage kNotAFile{"save_reason_not_a_file", "The save is not a file."};
// Serves writing as well as reading: SaveToJson returns it when the text would go over the size
// bound or the records bound, before any file is touched.
inline constexpr SaveMessage kTooLarge{"save_reason_too_large", "The file is too large to be a save."};
inline constexpr SaveMessage kUnreadable{"save_reason_unreadable", "The file cannot be read."};
// SaveToJson writes an empty text when it is given no records, so such a file need not be a
// damaged one.
inline constexpr SaveMessage kEmptyFile{"save_reason_empty", "The file is empty."};
inline constexpr SaveMessage kNotText{"save_reason_not_text", "The file is not text."};
inline constexpr SaveMessage kNotASave{"save_reason_damaged", "The file is damaged: it does not read as a save."};
// For a file that did read, but whose records DeserializeAndInstantiate turned down; Load logs
// which problem it named.
inline constexpr SaveMessage kCannotBuild{"save_reason_cannot_build",
                                          "The file holds a construction this game cannot build."};
// Why a save was not written.
inline constexpr SaveMessage kInTheWay{"save_reason_in_the_way", "Something that is not a save is in its place."};
inline constexpr SaveMessage kFolderNotWritable{"save_reason_folder", "The saves folder cannot be written."};
inline constexpr SaveMessage kWriteFailed{"save_reason_write_failed", "The system refused the write."};

// The length is deduced from the list, and a constant missing from it still compiles, so a new
// message has to be added here by hand.
inline constexpr std::array kAll{kTypeName,
                                 kNoSeparator,
                                 kSavingUnavailable,
                                 kLoadingUnavailable,
                                 kDeleted,
                                 kPickedUp,
                                 kNothingToPickUp,
                                 kPickUpFirst,
                                 kCouldNotWrite,
                                 kSaved,
                                 kCouldNotLoad,
                                 kLoaded,
                                 kLookToCopy,
                                 kCouldNotCopy,
                                 kCopied,
                                 kNoEarlierVersion,
                                 kCouldNotRestore,
                                 kRestored,
                                 kNameEmpty,
                                 kNameDots,
                                 kNameComma,
                                 kNameControl,
                                 kNameNotText,
                                 kNameTooLong,
                                 kNoSuchSave,
                                 kNotAFile,
                                 kTooLarge,
                                 kUnreadable,
                                 kEmptyFile,
                                 kNotText,
                                 kNotASave,
                                 kCannotBuild,
                                 kInTheWay,
                                 kFolderNotWritable,
                                 kWriteFailed,
                                 kDeletedRestorable,
                                 kDeleteQuestion,
                                 kKept,
                                 kDeletedLabel,
                                 kBroughtBack,
                                 kNothingKept};

// The message in the current language, {0} and {1} filled in; `name` is a save's name as its
// file has it ("my_car" is shown "my car").
std::string text(const SaveMessage& message, std::string_view name = {}, std::string_view reason = {});
// ... with the reason in the current language too.
std::string text(const SaveMessage& message, std::string_view name, const SaveMessage& reason);

// A save's name as the player reads it: "_" shown as a space.
std::string shownName(std::string_view name);

}  // namespace save_messages
