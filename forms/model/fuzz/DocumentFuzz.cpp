// Fuzz target: the bytes as a saved document (header, client record, form collection) and as a
// form collection alone. Any input ends in a document or a failed stream, never a crash, a hang or
// a huge allocation; what was read can be stored again.

#include "FuzzSupport.h"

#include "forms/model/CFormCollection.h"
#include "forms/model/CPrivatePart.h"
#include "forms/model/CPublicPart.h"

#include "platform/kit/StorableStream.h"

#include <cstdint>
#include <string_view>

namespace {

void checkAndStore(CFormCollection& forms) {
    fuzz::check(forms.NoOfForms == static_cast<std::int32_t>(forms.forms().size()));
    for (const auto& form : forms.forms()) {
        fuzz::check(form->NoOfPages == static_cast<std::int32_t>(form->pages().size()));
        for (const auto& page : form->pages()) {
            fuzz::check(page->NoOfFields == static_cast<std::int32_t>(page->fields().size()));
            CFieldValueTable values;
            page->collectFieldValues(values);
        }
    }
    StorableStream out;
    forms.saveGuts(out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::workFolder();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    {
        StorableStream in(bytes);
        CPublicPart header;
        CPrivatePart client;
        CFormCollection forms;
        readStorable(in, header);
        header.checkCompatibility(CPublicPart("rovantak", 201312102, 18));
        readStorable(in, client);
        client.getStatus();
        client.setStatus(1);
        forms.restoreGuts(in);
        checkAndStore(forms);
    }
    {
        StorableStream in(bytes);
        CFormCollection forms;
        forms.restoreGuts(in);
        checkAndStore(forms);
    }
    return 0;
}
