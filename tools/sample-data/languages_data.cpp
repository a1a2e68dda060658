/*
 * Writes the translation files of a sample languages folder from three fixed texts, each copied to
 * bytes and written under its language's code. write_interface_languages writes the French and
 * English files, and write_sample_languages calls it, then adds the German file and a German
 * STATIC/GLOB.FLX.
 */
#include "sample-data/languages_data.h"

#include <string_view>

#include "sample-data/flex_image.h"
#include "sample-data/sample_data.h"

namespace halvrost::sample {

namespace {

// In the source, "\\n" puts a backslash and an n into the file, and "\\\\" two backslashes, so the
// file holds the texts' own escapes, not line breaks. Literals split right after a hex escape stop
// C++ from reading a following letter A to F as more hex digits.
constexpr std::string_view french =
    "\xEF\xBB\xBF# Interface texts in French\r\n"
    "@name = FRAN\xC3\x87" "AIS\r\n"
    "\r\n"
    "LOAD GAME = CHARGER UNE PARTIE\r\n"
    "SAVE GAME = SAUVEGARDER\r\n"
    "Slot %d = Emplacement n\xC2\xB0%d\r\n"
    "%d rounds = %d cartouches\r\n"
    "PRESS ANY KEY\\nTO CONTINUE = APPUYEZ SUR UNE TOUCHE\\nPOUR CONTINUER\r\n"
    "Folder C:\\\\GAME = Dossier C:\\\\JEU\r\n"
    "%d of %d = %d sur %d\r\n"
    "Difficulty = Difficult\xC3\xA9\r\n"
    "TARGETING RETICLE ACTIVE. = VISEUR ACTIF.\r\n"
    "TARGETING RETICLE INACTIVE. = VISEUR INACTIF.\r\n"
    "Ok = D'accord\r\n"
    "Saving failed. = \xC3\x89" "chec de la sauvegarde.\r\n"
    // The message box's headings, each a line of its own above the reason.
    "ERROR: = ERREUR :\r\n"
    "Unable to start Vastmark. = Impossible de lancer Vastmark.\r\n"
    "Unable to load game. = Impossible de charger la partie.\r\n"
    "Unable to save game. = Impossible de sauvegarder la partie.\r\n"
    "Please free up 5 Megs of drive space. = Lib\xC3\xA9rez 5 Mo sur le disque.\r\n"
    // The shop's questions and lines.
    "Are you sure you\\nwant to buy this? = Voulez-vous vraiment\\nacheter ceci ?\r\n"
    "Do you want\\nanything else? = D\xC3\xA9sirez-vous\\nautre chose ?\r\n"
    "Cost:%u = Prix : %u\r\n"
    "Purchased:%02u = Achet\xC3\xA9s : %02u\r\n"
    "Owned:%02u = Poss\xC3\xA9" "d\xC3\xA9s : %02u\r\n"
    "Credits:%ld = Cr\xC3\xA9" "dits : %ld\r\n"
    "<MORE> = <SUITE>\r\n"
    // Labels and words of the enhancement pages and the keyboard page; "F11" is never looked up.
    "DISPLAY = AFFICHAGE\r\n"
    "BACK = RETOUR\r\n"
    "ON = OUI\r\n"
    "OFF = NON\r\n"
    "NONE = AUCUNE\r\n"
    "SHIFT = MAJ\r\n"
    "KEY = TOUCHE\r\n"
    "KEYPAD = PAV\xC3\x89 NUM\r\n"
    "UP ARROW = FL\xC3\x88" "CHE HAUT\r\n"
    "F11 = ONZE\r\n";

// Writes each entry with no spaces around '=', unlike the French file, so both spellings get read.
constexpr std::string_view german =
    "@name=DEUTSCH\n"
    "LOAD GAME=SPIEL LADEN\n"
    "SAVE GAME=SPIEL SPEICHERN\n"
    "Slot %d=Platz %d\n"
    "%d rounds=%d Schuss\n"
    "PRESS ANY KEY\\nTO CONTINUE=BELIEBIGE TASTE DR\xC3\x9C" "CKEN\\nZUM FORTFAHREN\n"
    "Difficulty=Schwierigkeit\n"
    "ENHANCEMENTS=ERWEITERUNGEN\n"
    "UPDATE TO %s=AKTUALISIEREN AUF %s\n"
    "Are you sure you\\nwant to buy this?=Wirklich\\nkaufen?\n"
    "Do you want\\nanything else?=Sonst noch\\netwas?\n"
    "Cost:%u=Preis: %u\n"
    "Purchased:%02u=Gekauft: %02u\n"
    "Owned:%02u=Im Besitz: %02u\n"
    "Credits:%ld=Guthaben: %ld\n";

// Ends without a line feed, so the last entry is the end of the text.
constexpr std::string_view english =
    "@name=ENGLISH\n"
    "QUIT=EXIT";

// Copies the characters as bytes; a string_view holds no terminating zero, so none is written.
Bytes bytes_of(std::string_view text) { return Bytes(text.begin(), text.end()); }

}  // namespace

void write_interface_languages(const std::filesystem::path& folder) {
    // Only French and English; German comes from write_sample_languages, so a folder can be built
    // with or without it.
    write_data_file(folder, "fr/port.txt", bytes_of(french));
    write_data_file(folder, "en/port.txt", bytes_of(english));
}

void write_sample_languages(const std::filesystem::path& folder) {
    write_interface_languages(folder);
    write_data_file(folder, "de/port.txt", bytes_of(german));
    // The German copy of the map item lists: an archive with no globs, titled so tests can tell.
    write_data_file(folder, "de/STATIC/GLOB.FLX", flex_image({}, "German copy"));
}

}  // namespace halvrost::sample
