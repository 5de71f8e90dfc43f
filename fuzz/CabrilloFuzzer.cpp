// Arbitrary bytes as a Cabrillo file: read into a log, then written back as Cabrillo and as ADIF. Nothing
// may crash, hang or read out of bounds; a failure the program reports (an exception of its own) is fine.
#include "AdifExporter.h"
#include "CabrilloReader.h"
#include "CabrilloWriter.h"
#include "ContestLog.h"
#include "Errors.h"
#include "Lifecycle.h"
#include "LoadCabrillo.h"
#include "QuietHost.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    zelvik::test::QuietHost host;
    host.answer = zelvik::Answer::No;
    zelvik::ContestLog log;
    zelvik::InitialiseLog(log, host);
    zelvik::ResetHeader(log);
    try {
        zelvik::takeCabrillo(log, host, zelvik::readCabrillo(bytes, log.Header));
    } catch (const zelvik::Failure&) {
        // Reported to the user as the default error message; the log must still be whole.
    }
    QBuffer cabrillo;
    cabrillo.open(QIODevice::WriteOnly);
    zelvik::writeCabrillo(log, cabrillo);
    QBuffer adif;
    adif.open(QIODevice::WriteOnly);
    zelvik::writeAdif(log, zelvik::AdifOptions{"IARU-HF 2024", log.Entry.EntryOwnCall, true}, adif);
    // Every QSO line of the file comes back in the written log, unchanged.
    for (const std::string_view line : log.LogLines)
        if (!cabrillo.data().contains(QByteArrayView(line.data(), qsizetype(line.size()))))
            std::abort();
    return 0;
}
