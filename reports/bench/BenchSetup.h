#pragma once
// The set-up every list benchmark makes before it measures: settings, data folder and databases of
// its own under a temporary root, the database kind chosen, and connections through the layer.
#include "core/CProgramSettings.h"
#include "core/CRegistry.h"
#include "db/CDataBase.h"
#include "db/DatabaseFiles.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace benchreads {

inline void useOwnSettings(const std::string& root) {
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
        const std::string folder = root + "/" + name;
        std::filesystem::create_directories(folder);
        ::setenv(name, folder.c_str(), 1);
    }
}

inline void setSetting(const SettingKey& name, const std::string& value) {
    CMyADODataBase db("2013");
    db.makeSettings().setSettingString(name, value.c_str());
}

inline void setKindAndFolder(int kind, const std::string& folder) {
    CMyADODataBase db("2013");
    db.makeSettings().setSettingDatabasTyp(kind);
    setSetting(keys::kMapparData, folder);
    CRegistry().writeString(dataFolderSettingKey("2013"), folder.c_str());
}

inline _ConnectionPtr connect(const std::string& text) {
    _ConnectionPtr c;
    c.CreateInstance("ADODB.Connection");
    c->Open(text.c_str());
    return c;
}

inline std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

} // namespace benchreads
