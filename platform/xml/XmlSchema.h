#pragma once
// Validation of a written XML file against an XML Schema, by libxml2's schema validator: the
// check that an export holds what its receiver's schema asks before it is handed over.

#include <string>
#include <string_view>

// The first complaint about the text as an XML document checked against the XML Schema in the file
// `schemaPath` (schemas it imports are found beside it), with the line it concerns ("rad 12: ...");
// the empty text when the text conforms. Nothing is fetched from the network.
std::string xmlSchemaComplaint(std::string_view text, const std::string& schemaPath);
