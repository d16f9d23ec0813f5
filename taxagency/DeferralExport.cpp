#include "taxagency/DeferralExport.h"

#include "taxagency/CSruEngine.h"

#include "core/CProgramSettings.h"
#include "core/Dates.h"
#include "core/FilesAndPaths.h"
#include "forms/model/CFormCollection.h"
#include "forms/model/CPrivatePart.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/WinFiles.h"
#include "platform/win/WorkFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <string_view>

RWCString makeDeferralExportFolder(const RWCString& etjanstFolder, const RWCString& date,
                                   const RWCString& time) {
    if (etjanstFolder.isNull()) {
        return RWCString();
    }
    createFolderPath(etjanstFolder);
    const RWCString base = joinPath(etjanstFolder, RWCString("/Filöverföring "_cp) + date + " " + time);
    // mkdir is the test and the making in one step: a folder another export of the same second
    // made is never shared.
    for (int n = 1; n < 100; ++n) {
        const RWCString path = n == 1 ? base : base + " (" + RWCString(std::to_string(n)) + ")";
        if (::mkdir(winSystemPath(path).c_str(), 0755) == 0) {
            return path;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return RWCString();
}

RWCString makeDeferralExportFolder(const RWCString& etjanstFolder) {
    return makeDeferralExportFolder(etjanstFolder, getToday(), getCurrentTime());
}

namespace {

// One file of the export on its way into place: its content is first written whole into a work
// file beside it; what the name held before is kept to put back should the other file fail.
class CStagedFile {
public:
    CStagedFile(const RWCString& folder, const char* name)
        : name_(name), target_(winSystemPath(joinPath(folder, RWCString("/") + name))) {}
    ~CStagedFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!work_.empty()) {
            ::unlink(work_.c_str());
        }
    }
    CStagedFile(const CStagedFile&) = delete;
    CStagedFile& operator=(const CStagedFile&) = delete;

    // The work file written and flushed to the disk, and what the name held kept.
    bool write(std::string_view bytes) {
        const win::FileContents before = win::readWholeFile(target_);
        if (before.status == win::FileContents::Unreadable) {
            return false; // what it holds could not be put back
        }
        if (before.status == win::FileContents::Ok) {
            previous_ = before.bytes;
        }
        win::removeStaleWorkFilesOf(target_);
        fd_ = win::makeWorkFile(target_, false, work_);
        if (fd_ < 0) {
            work_.clear();
            return false;
        }
        bool ok =
            !CTaxFileFailureScope::fails(name_, CTaxFileFailureScope::Writing) && ::fchmod(fd_, 0644) == 0;
        for (std::string_view rest = bytes; ok && !rest.empty();) {
            const ssize_t n = ::write(fd_, rest.data(), rest.size());
            if (n < 0 && errno == EINTR) {
                continue;
            }
            ok = n > 0;
            rest.remove_prefix(ok ? static_cast<std::size_t>(n) : rest.size());
        }
        ok = ok && ::fsync(fd_) == 0;
        ok = ::close(fd_) == 0 && ok;
        fd_ = -1;
        return ok;
    }
    // The work file renamed over the name.
    bool putInPlace() {
        if (CTaxFileFailureScope::fails(name_, CTaxFileFailureScope::Renaming) ||
            ::rename(work_.c_str(), target_.c_str()) != 0) {
            return false;
        }
        work_.clear();
        placed_ = true;
        return true;
    }
    // The name as it was before putInPlace: its former content, or no file.
    void putBack() {
        if (!placed_) {
            return;
        }
        if (previous_) {
            win::replaceFileAtomically(target_, *previous_, 0644);
        } else {
            ::unlink(target_.c_str());
        }
        placed_ = false;
    }

private:
    std::string name_;
    std::string target_;
    std::string work_;
    int fd_ = -1;
    bool placed_ = false;
    std::optional<std::string> previous_;
};

// Both files in place, or neither.
bool storeBoth(const RWCString& folder, const std::string& formFile, const std::string& infoFile) {
    CStagedFile forms(folder, "BLANKETTER.ANST");
    CStagedFile info(folder, "INFO.ANST");
    if (!forms.write(formFile) || !info.write(infoFile)) {
        return false;
    }
    if (!forms.putInPlace()) {
        return false;
    }
    if (!info.putInPlace()) {
        forms.putBack();
        return false;
    }
    return true;
}

} // namespace

bool removeEmptyDeferralExportFolder(const RWCString& folder) {
    return !folder.isNull() && ::rmdir(winSystemPath(folder).c_str()) == 0;
}

bool writeDeferralSruFiles(CProgramSettings& settings, const CPrivatePart& filer,
                           const CFormCollection& forms, const RWCString& folder, std::int32_t formNo,
                           std::int32_t append) {
    const RWCString orgNo = settings.getSettingBasuppgifterSRUOrganisationsnummer();
    const RWCString company = settings.getSettingBasuppgifterSRUForetag();
    const RWCString street = settings.getSettingBasuppgifterSRUGatuadress();
    const RWCString postcode = settings.getSettingBasuppgifterSRUPostnummer();
    const RWCString town = settings.getSettingBasuppgifterSRUPostort();
    const RWCString department = settings.getSettingBasuppgifterSRUAvdelning();
    const RWCString contact = settings.getSettingBasuppgifterSRUNamn();
    const RWCString email = settings.getSettingBasuppgifterSRUEmail();
    const RWCString telephone = settings.getSettingBasuppgifterSRUTelefon();
    const RWCString fax = settings.getSettingBasuppgifterSRUFax();

    CSruEngine blanketter(folder, "BLANKETTER.ANST", &filer, &forms, append);
    blanketter.formNo = formNo;
    blanketter.taxOfficeNumber = settings.getSettingBasuppgifterSkattekontoretsAdress4();
    blanketter.setAvsandare(orgNo, company, street, postcode, town);
    blanketter.setKontakt(department, contact, email, telephone, fax);
    if (!blanketter.isOpen() || blanketter.buildForm(0) != 1) {
        return false;
    }
    const std::string formFile = blanketter.fileBytes();
    CSruEngine info(folder, "INFO.ANST", nullptr, nullptr, 0);
    info.setAvsandare(orgNo, company, street, postcode, town);
    info.setKontakt(department, contact, email, telephone, fax);
    if (info.buildInfo(&formFile) != 1 || !storeBoth(folder, formFile, info.fileBytes())) {
        return false;
    }
    // The date says that an export was made: it follows the files, never goes before them.
    settings.setSettingBasuppgifterSRUExportDatum(getToday());
    return true;
}
