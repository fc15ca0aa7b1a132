// clsAttribItem.cpp -- one attribute of an HDF5 file walk.
#include "data/clsAttribItem.h"

#include <string>

#include <H5Cpp.h>

#include "CONFITEM/clsCNumber.h"
#include "data/clsHDF5Common.h"

AttribItem_cls::AttribItem_cls(const wxString& owner, const H5::Attribute& attribute, bool withText)
    : mStrOwner(owner) {
    try {
        mStrName = wxString::FromUTF8(attribute.getName().c_str());
        const H5::DataType type = attribute.getDataType();
        mStrType = HDF5Common_cls::GetStrType(type);
        // Values are read from single-value attributes only: an array
        // would not fit the one value kept.
        if (attribute.getSpace().getSimpleExtentNpoints() != 1) return;
        if (mStrType == "string") {
            if (!withText) return;
            H5std_string text;
            attribute.read(type, text);
            mStrValue = wxString::FromUTF8(text.c_str());
        } else if (mStrType == "int") {
            attribute.read(H5::PredType::NATIVE_INT, &mIntValue);
            mStrValue += CNumber_cls::Printf("%d", mIntValue);
        } else if (mStrType == "float") {
            attribute.read(H5::PredType::NATIVE_FLOAT, &mFloatValue);
            mStrValue += CNumber_cls::Printf("%f", static_cast<double>(mFloatValue));
        }
    } catch (const H5::Exception&) {
        // An unreadable attribute is listed with what could be read.
    }
}
