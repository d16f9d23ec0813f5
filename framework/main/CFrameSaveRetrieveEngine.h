#pragma once
// The main frame's document engine as the program has it: the save/retrieve engine on the frame's
// open document, with the frame's operations installed as its owner operations, the File menu's
// recent documents on the frame's menu bar, and the hand-over to the other programs of the family.
// The program's main window returns it from TQMain::createSaveRetrieveEngine:
//     return makeFrameDocumentEngine(*this);

#include "framework/document/CFrameDocumentEngine.h"

#include <memory>

class CSaveRetrieveEngine;
class TQMain;

// Made while the frame starts up, after its identity and settings object are set.
std::unique_ptr<CFrameDocumentEngine> makeFrameDocumentEngine(TQMain& frame);

// The save/retrieve engine behind a document engine that makeFrameDocumentEngine made; null for
// any other.
CSaveRetrieveEngine* saveRetrieveEngineOf(CFrameDocumentEngine* engine);
