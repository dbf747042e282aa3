#pragma once

// The layers of one record feature, as template arguments of the shared record road:
//
//   struct ClassificationRecord {
//       using Model = ClassificationModel;                 // fromJson
//       using Entity = ClassificationEntity;               // fromModel
//       using ViewModel = ClassificationViewModel;         // fromEntity
//       using CreateRequest = CreateClassificationModel;   // toJson
//       using UpdateRequest = UpdateClassificationModel;   // toJson
//   };
//
// A feature that only lists, or lists and changes rows but never writes a record,
// names the first three: RecordLayers.
template<class R>
concept RecordLayers = requires
{
    typename R::Model;
    typename R::Entity;
    typename R::ViewModel;
};

template<class R>
concept RecordTypes = RecordLayers<R> && requires
{
    typename R::CreateRequest;
    typename R::UpdateRequest;
};
