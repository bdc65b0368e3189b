// OldFileMetadata.h - the one declared list of what a save leaves behind because it pictures or lays out the
// opened file rather than describing the photograph: its image structure and pixel-data tables among the EXIF
// items, and the pieces of metadata that picture its old pixels or its layout (thumbnails, previews and further
// pictures stored after its own, FlashPix data, how its pixel data was coded or compressed, Photoshop's document
// state and print settings, a profile of a colour space the saved RGB picture no longer has). README.md's list
// of what is not carried says the same. Everything else a save meets it carries, makes anew or names.
#pragma once
#include "TbMetadataPieces.h"
#include "TbPlatform.h"

// True for an EXIF item (IFD id and tag) that describes the opened file: in a saved file's EXIF it would describe
// data that is not there.
bool IsOldFileItem(WORD ifd, WORD tag);

// True for a piece of the photograph's metadata that pictures or lays out the opened file.
bool IsOldFilePiece(const stuTbMetadataPiece& piece);
