/*
 * Checks an XML text against a schema file and gives back one Swedish message, or the empty text
 * when it conforms. The work runs in stages that each need the one before: the library's functions
 * are loaded, the schema is parsed, the text is parsed into a tree, and the tree is validated. A
 * stage that fails returns its own message at once. One FirstError is shared by the stages, filled
 * through libxml2's callbacks or directly from its last error.
 */
#include "platform/xml/XmlSchema.h"
#include "platform/xml/LibxmlLoader.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <memory>

namespace {

// Loaded on the first check, as the document's own functions are: only an export validates.
#define KELMO_LIBXML_SCHEMA_FUNCTIONS(X)                                                                     \
    X(xmlFreeDoc)                                                                                            \
    X(xmlGetLastError)                                                                                       \
    X(xmlReadMemory)                                                                                         \
    X(xmlResetLastError)                                                                                     \
    X(xmlSchemaFree)                                                                                         \
    X(xmlSchemaFreeParserCtxt)                                                                               \
    X(xmlSchemaFreeValidCtxt)                                                                                \
    X(xmlSchemaNewParserCtxt)                                                                                \
    X(xmlSchemaNewValidCtxt)                                                                                 \
    X(xmlSchemaParse)                                                                                        \
    X(xmlSchemaSetParserStructuredErrors)                                                                    \
    X(xmlSchemaSetValidStructuredErrors)                                                                     \
    X(xmlSchemaValidateDoc)

KELMO_LIBXML_API(SchemaApi, KELMO_LIBXML_SCHEMA_FUNCTIONS)

const SchemaApi* schemaApi() {
    return libxml2::api<SchemaApi>();
}

// The first error a parse or validation reports; later ones follow from it.
struct FirstError {
    std::string text;
    // A non-empty text marks the slot as taken, so later calls change nothing.
    void take(int line, const char* message) {
        if (!text.empty()) {
            return;
        }
        std::string m = message ? message : "okänt fel";
        // libxml2 ends its messages with a line feed, which would otherwise end up inside the
        // returned text.
        while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) {
            m.pop_back();
        }
        text = line > 0 ? "rad " + std::to_string(line) + ": " + m : m;
    }
};

// libxml2 2.12 made the error const; the generic lambda fits either form of the callback.
const auto collect = [](void* user, auto* error) {
    // Warnings rank below XML_ERR_ERROR and are skipped, so that one cannot take the slot of the
    // real error.
    if (error && error->level >= XML_ERR_ERROR) {
        static_cast<FirstError*>(user)->take(error->line, error->message);
    }
};

} // namespace

std::string xmlSchemaComplaint(std::string_view text, const std::string& schemaPath) {
    const SchemaApi* api = schemaApi();
    if (!api) {
        return "libxml2 kan inte läsas in";
    }
    FirstError first;
    // The owners here and below are released in reverse order: the validator goes before the tree
    // and the schema it points to.
    std::unique_ptr<xmlSchemaParserCtxt, decltype(api->xmlSchemaFreeParserCtxt)> parser(
        api->xmlSchemaNewParserCtxt(schemaPath.c_str()), api->xmlSchemaFreeParserCtxt);
    if (!parser) {
        return "schemat " + schemaPath + " kan inte läsas";
    }
    api->xmlSchemaSetParserStructuredErrors(parser.get(), collect, &first);
    std::unique_ptr<xmlSchema, decltype(api->xmlSchemaFree)> schema(api->xmlSchemaParse(parser.get()),
                                                                    api->xmlSchemaFree);
    if (!schema) {
        return "schemat " + schemaPath + " kan inte läsas: " + first.text;
    }
    // Clears what earlier calls left, so that the error read after a failed parse belongs to this
    // text.
    api->xmlResetLastError();
    // XML_PARSE_NOERROR and XML_PARSE_NOWARNING only stop the printing; the error is still
    // recorded for xmlGetLastError.
    std::unique_ptr<xmlDoc, decltype(api->xmlFreeDoc)> doc(
        api->xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                           XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        api->xmlFreeDoc);
    if (!doc) {
        const auto* error = api->xmlGetLastError();
        first.take(error ? error->line : 0, error ? error->message : "ingen XML");
        return first.text;
    }
    std::unique_ptr<xmlSchemaValidCtxt, decltype(api->xmlSchemaFreeValidCtxt)> validator(
        api->xmlSchemaNewValidCtxt(schema.get()), api->xmlSchemaFreeValidCtxt);
    if (!validator) {
        return "schemat " + schemaPath + " kan inte användas";
    }
    api->xmlSchemaSetValidStructuredErrors(validator.get(), collect, &first);
    const int result = api->xmlSchemaValidateDoc(validator.get(), doc.get());
    // A non-zero result may come without any reported error, as an internal failure (-1) can; the
    // general message keeps the empty text reserved for success.
    if (result != 0 && first.text.empty()) {
        first.take(0, "filen följer inte schemat");
    }
    // The result decides, not the collected text.
    return result == 0 ? std::string() : first.text;
}
