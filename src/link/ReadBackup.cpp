/*
 * Saves an image that was just read to the backup store, labelled with the model and band the
 * engine identified.
 */
#include "link/ReadBackup.h"

#include "link/LinkEngine.h"

namespace kpt740 {

FileResult<Backup> KeepReadBackup(const BackupStore& store, const LinkEngine& engine) {
    const RadioIdentity& radio = engine.radioIdentity();
    return store.Save(engine.image(), BackupRadioOf(engine.image(), radio.ModelText, radio.BandCode,
                                                    radio.BandText));
}

} // namespace kpt740
