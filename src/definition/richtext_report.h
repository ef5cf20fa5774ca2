/*
 * The report object of the rich-text style (processing 7). Its fields live in the
 * report's rich-text settings (model/rich_text_settings.h); binding them after
 * compile gives the report a name table over them, tells the control of every
 * computed field and makes each field's layout object in the background band.
 */
#pragma once
#include "model/report_object.h"

struct ZVHash;
class TFGob;

class TFRichTextTF : public TFTabulaform {
public:
    using TFTabulaform::TFTabulaform;
    ~TFRichTextTF() override;

    void BindColumns() override;
    // The layout object of the field of that name (ignoring case), or null.
    TFGob* FieldObject(const char16_t* name) const;

private:
    void FreeTables();

    ZVHash* fieldObjects_ = nullptr;   // name -> TFGob, owned
};
